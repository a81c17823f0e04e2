# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# What is installed, and the uninstall target.

# What is installed beside the binary, made in the build tree: the man page
# and the changelog (NEWS, in Debian's changelog format) compressed as
# Debian wants them, with no name or time stamp inside; and the copyright
# file in Debian's machine-readable format, around the text of LICENSE.
set(docs ${CMAKE_BINARY_DIR}/docs)
set(compressed)
foreach(source man/progression-suffix.1 NEWS)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL NEWS)
    set(name changelog)
  endif()
  add_custom_command(OUTPUT ${docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${docs}/${name}
    COMMAND gzip -9nf ${docs}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    COMMENT "Compressing ${source}" VERBATIM)
  list(APPEND compressed ${docs}/${name}.gz)
endforeach()
add_custom_target(compressed-docs ALL DEPENDS ${compressed})

file(READ ${PROJECT_SOURCE_DIR}/LICENSE license_text)
string(FIND "${license_text}" "Permission is hereby granted" license_start)
string(SUBSTRING "${license_text}" ${license_start} -1 license_text)
string(STRIP "${license_text}" license_text)
# The format indents the licence by one space and writes blank lines as ".".
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
file(WRITE ${docs}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: progression-suffix

Files: *
Copyright: 2026 The progression-suffix authors
License: Expat
 ${license_text}
")

include(GNUInstallDirs)
# First of all, note which directories installing creates, for uninstall.
install(CODE "set(created_dirs_list \"${CMAKE_BINARY_DIR}/install_created_dirs.txt\")
  set(install_destinations
    \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1;${CMAKE_INSTALL_DOCDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/record_created_dirs.cmake\")")
# Stripped only when asked (`cmake --install --strip`, or CPack's
# CPACK_STRIP_FILES): a distribution keeps the symbols for its debug package.
install(TARGETS progression-suffix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${docs}/progression-suffix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Undoes the last `cmake --install` from this build tree (run it as the same
# user, and with the same DESTDIR, if any).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what cmake --install wrote" VERBATIM)
