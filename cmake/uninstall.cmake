# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The `uninstall` target: removes what the last `cmake --install` from the
# build tree BUILD_DIR wrote, as its install_manifest.txt lists it, then the
# directories that installing created, where they are left empty. Both lists
# hold paths without DESTDIR: set it as it was set for the install.
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(created_dirs_list "${BUILD_DIR}/install_created_dirs.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing to uninstall: ${manifest} does not exist")
endif()
file(STRINGS "${manifest}" files)
foreach(file IN LISTS files)
  set(file "$ENV{DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
if(EXISTS "${created_dirs_list}")
  file(STRINGS "${created_dirs_list}" dirs)
  list(REMOVE_DUPLICATES dirs)
  # Descending order puts every directory before its parent.
  list(SORT dirs ORDER DESCENDING)
  foreach(dir IN LISTS dirs)
    set(dir "$ENV{DESTDIR}${dir}")
    file(GLOB entries LIST_DIRECTORIES true "${dir}/*" "${dir}/.*")
    if(IS_DIRECTORY "${dir}" AND NOT entries)
      message(STATUS "Removing ${dir}/")
      file(REMOVE_RECURSE "${dir}")
    endif()
  endforeach()
  file(REMOVE "${created_dirs_list}")
endif()
file(REMOVE "${manifest}")
