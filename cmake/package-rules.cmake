# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The Debian package, built by CPack from the install rules.

set(PROGRESSION_SUFFIX_MAINTAINER "progression-suffix maintainers <maintainers@progression-suffix.invalid>"
  CACHE STRING "Maintainer field of the Debian package: name <address>")
set(CPACK_PACKAGE_NAME progression-suffix)
set(CPACK_PACKAGE_VENDOR "progression-suffix maintainers")
set(CPACK_PACKAGE_CONTACT "${PROGRESSION_SUFFIX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "start of each case's longest arithmetic-progression suffix")
set(CPACK_PACKAGE_DESCRIPTION
  "Reads cases from standard input, each a count followed by that many 64-bit\n\
integers, and for each writes the 1-based position at which the longest\n\
suffix of its values forming an arithmetic progression begins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# What a plain install writes, and the Debian copyright file and changelog.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian-docs;/")
# The package is what users install, stripped as lintian wants it.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROGRESSION_SUFFIX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake)
include(CPack)

# The source releases, in the build tree: `dist` writes the tarball of the
# commit checked out, named for the release or for a snapshot after it;
# `dist-release` writes the tarball of the release of this version (or of
# the one that PROGRESSION_SUFFIX_RELEASE names in the environment), from
# the commit that released it. Each holds the files of its commit
# (uncommitted changes are not in it) under one top folder, and SHA256SUMS
# beside them gives their sums. git archive dates every entry with the
# commit's time and gzips without a time stamp, so two runs give the same
# bytes.
find_package(Git QUIET)
foreach(which IN ITEMS head release)
  if(which STREQUAL "head")
    set(target dist)
    set(what "the source release of the commit checked out")
  else()
    set(target dist-release)
    set(what "the release tarball of ${PROJECT_VERSION}")
  endif()
  add_custom_target(${target}
    COMMAND ${CMAKE_COMMAND} -DGIT_EXECUTABLE=${GIT_EXECUTABLE} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DVERSION=${PROJECT_VERSION} -DWHICH=${which} -DOUTPUT_DIR=${CMAKE_BINARY_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
    COMMENT "Writing ${what}" VERBATIM)
endforeach()
