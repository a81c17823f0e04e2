# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The `uninstall` target: removes what every `cmake --install` from a build
# tree into the current DESTDIR (or into none) wrote, whatever its prefix,
# as the records under that tree's `install_records` list it; then the
# directories that those installs created, where they are left empty; and
# last the records, once nothing that they list is left. The records hold
# paths without DESTDIR: set it as it was set for the install.
if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT IS_ABSOLUTE "$ENV{DESTDIR}")
  # The target runs inside the build tree, not where the install ran.
  message(FATAL_ERROR "DESTDIR \"$ENV{DESTDIR}\" is relative, and the uninstall runs in "
    "the build tree: give the folder that the install went into as an absolute path, "
    "such as DESTDIR=\"$PWD/$ENV{DESTDIR}\". Nothing was removed.")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/install_destination.cmake")
file(GLOB records LIST_DIRECTORIES true "${destination_records}/*")
set(files)
set(dirs)
foreach(record IN LISTS records)
  if(EXISTS "${record}/files.txt")
    file(STRINGS "${record}/files.txt" record_files)
    list(APPEND files ${record_files})
  endif()
  file(STRINGS "${record}/created_dirs.txt" record_dirs)
  list(APPEND dirs ${record_dirs})
endforeach()
if(NOT files)
  message(FATAL_ERROR "Nothing to uninstall: no install from this build tree into "
    "DESTDIR \"${destdir}\" is recorded (under ${install_records})")
endif()
foreach(file IN LISTS files)
  set(file "${destdir}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(FATAL_ERROR "Could not remove ${file}; the record of its install is kept")
  endif()
endforeach()
list(REMOVE_DUPLICATES dirs)
# Descending order puts every directory before its parent.
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  set(dir "${destdir}${dir}")
  # Whatever else has come into a directory since the install keeps it.
  file(GLOB entries LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT entries)
    message(STATUS "Removing ${dir}/")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
file(REMOVE_RECURSE "${destination_records}")
