# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Included by the install script before anything is installed: adds to a
# list in the build tree each directory that installing is about to create,
# so that the `uninstall` target can remove it again, and nothing that was
# there before. Reads `created_dirs_list` and `install_destinations`.
# CPack's installs into its staging folder are not recorded: nothing there
# is for uninstall to remove.
# Paths are recorded without DESTDIR, as in install_manifest.txt. The climb
# stops below the root: with a DESTDIR, the root is the DESTDIR folder
# itself, which is the caller's, whether or not the install creates it.
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  return()
endif()
foreach(destination IN LISTS install_destinations)
  cmake_path(SET dir NORMALIZE "${CMAKE_INSTALL_PREFIX}/${destination}")
  cmake_path(GET dir PARENT_PATH parent)
  # At the root, or at the top of a relative path, the parent is the path
  # itself or empty: there the climb ends.
  while(NOT parent STREQUAL dir AND NOT parent STREQUAL ""
        AND NOT IS_DIRECTORY "$ENV{DESTDIR}${dir}")
    file(APPEND "${created_dirs_list}" "${dir}\n")
    set(dir "${parent}")
    cmake_path(GET dir PARENT_PATH parent)
  endwhile()
endforeach()
