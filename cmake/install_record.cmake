# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Included by the install script twice: first (`install_record_stage`
# begin), before anything is installed, it notes each directory that the
# install is about to create; last (end), it sets those directories' modes
# and notes the files that the install wrote. Both go into a record of
# their own for each DESTDIR (none is a destination too) and prefix, under
# `install_records` in the build
# tree. An install into a destination and prefix already recorded adds to
# that record, so that the uninstall still removes the directories that the
# first install created. The `uninstall` target undoes every install
# recorded for its DESTDIR, and never removes a directory that was there
# before the first of them. Reads `install_records`,
# `install_record_stage` and, at the beginning, the destinations of the
# component installed, `install_destinations_COMPONENT`.
# CPack's installs into its staging folder are not recorded: nothing there
# is for uninstall to remove. The folders that an install makes, CPack's
# included, are set to 0755 at the end: CMake creates them with the
# builder's umask (077 gives 0700), whatever
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says.
# Paths are recorded without DESTDIR, as in install_manifest.txt. The climb
# stops below the root: with a DESTDIR, the root is the DESTDIR folder
# itself, which is the caller's, whether or not the install creates it.
set(recorded TRUE)
if("$ENV{DESTDIR}" MATCHES "/_CPack_Packages/")
  set(recorded FALSE)
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_destination.cmake")
string(MD5 prefix_key "${CMAKE_INSTALL_PREFIX}")
set(record "${destination_records}/${prefix_key}")
if(install_record_stage STREQUAL "begin")
  set(install_made_dirs)
  set(component Unspecified)
  if(CMAKE_INSTALL_COMPONENT)
    set(component "${CMAKE_INSTALL_COMPONENT}")
  endif()
  foreach(destination IN LISTS install_destinations_${component})
    cmake_path(SET dir NORMALIZE "${CMAKE_INSTALL_PREFIX}/${destination}")
    cmake_path(GET dir PARENT_PATH parent)
    # At the root, or at the top of a relative path, the parent is the path
    # itself or empty: there the climb ends. Everything in CPack's staging
    # folder is the package's, including the prefix that CPack makes first.
    while(NOT parent STREQUAL dir AND NOT parent STREQUAL ""
          AND (NOT recorded OR NOT IS_DIRECTORY "${destdir}${dir}"))
      list(APPEND install_made_dirs "${dir}")
      set(dir "${parent}")
      cmake_path(GET dir PARENT_PATH parent)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES install_made_dirs)
  if(recorded)
    # For people reading the record: which destination it is about.
    file(WRITE "${record}/destination.txt" "DESTDIR=${destdir}\nprefix=${CMAKE_INSTALL_PREFIX}\n")
    file(TOUCH "${record}/created_dirs.txt")
    foreach(dir IN LISTS install_made_dirs)
      file(APPEND "${record}/created_dirs.txt" "${dir}\n")
    endforeach()
  endif()
else()
  # install_made_dirs is the begin step's: both run in one install script.
  foreach(dir IN LISTS install_made_dirs)
    file(CHMOD "${destdir}${dir}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
  if(NOT recorded)
    return()
  endif()
  # What the install script has written so far, which it also writes to
  # install_manifest.txt once this last step is done, beside what earlier
  # installs into the same place wrote.
  set(files "${CMAKE_INSTALL_MANIFEST_FILES}")
  if(EXISTS "${record}/files.txt")
    file(STRINGS "${record}/files.txt" earlier_files)
    list(APPEND files ${earlier_files})
    list(REMOVE_DUPLICATES files)
  endif()
  string(REPLACE ";" "\n" files "${files}")
  file(WRITE "${record}/files.txt" "${files}\n")
endif()
