# Included by the install script before anything is installed: adds to a
# list in the build tree each directory that installing is about to create,
# so that the `uninstall` target can remove it again, and nothing that was
# there before. Reads `created_dirs_list` and `install_destinations`.
# CPack's installs into its staging folder are not recorded: nothing there
# is for uninstall to remove.
# Paths are recorded without DESTDIR, as in install_manifest.txt.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()
foreach(destination IN LISTS install_destinations)
  set(dir "${CMAKE_INSTALL_PREFIX}/${destination}")
  while(NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}")
    file(APPEND "${created_dirs_list}" "${dir}\n")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
