# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Read by CPack before it builds each package (CPACK_PROJECT_CONFIG_FILE).
# A Debian package needs dpkg-shlibdeps for its Depends line and file to
# find the binaries to give it: without them, CPack fails on one and, on the
# other, builds a package that depends on nothing and ends with success.
if(CPACK_GENERATOR STREQUAL "DEB")
  # On PATH, where the user looks, not in the system folders alone.
  find_program(dpkg_shlibdeps dpkg-shlibdeps NO_CMAKE_SYSTEM_PATH NO_CACHE)
  find_program(file_program file NO_CMAKE_SYSTEM_PATH NO_CACHE)
  if(NOT dpkg_shlibdeps OR NOT file_program)
    message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps and file, to find the "
      "libraries that it depends on: install the Debian packages dpkg-dev and file.")
  endif()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")
