# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The `uninstall` target: removes what the last `cmake --install` from a
# build tree into the current DESTDIR (or into none) wrote, as its record
# under that tree's INSTALL_RECORDS lists it, then the directories that this
# install created, where they are left empty, and the record itself. The
# record holds paths without DESTDIR: set it as it was set for the install.
string(MD5 destination_key "$ENV{DESTDIR}")
set(record "${INSTALL_RECORDS}/${destination_key}")
if(NOT EXISTS "${record}/files.txt")
  message(FATAL_ERROR "Nothing to uninstall: no install from this build tree into "
    "DESTDIR \"$ENV{DESTDIR}\" is recorded (${record}/files.txt does not exist)")
endif()
file(STRINGS "${record}/files.txt" files)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
file(STRINGS "${record}/created_dirs.txt" dirs)
list(REMOVE_DUPLICATES dirs)
# Descending order puts every directory before its parent.
list(SORT dirs ORDER DESCENDING)
foreach(dir IN LISTS dirs)
  set(dir "$ENV{DESTDIR}${dir}")
  # Whatever else has come into a directory since the install keeps it.
  file(GLOB entries LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
  if(IS_DIRECTORY "${dir}" AND NOT entries)
    message(STATUS "Removing ${dir}/")
    file(REMOVE_RECURSE "${dir}")
  endif()
endforeach()
file(REMOVE_RECURSE "${record}")
