# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# What is installed, and the uninstall target.

# What is installed beside the binary, made in the build tree: the man page
# and the changelog (NEWS, in Debian's changelog format) compressed as
# Debian wants them, with no name or time stamp inside; and the copyright
# file in Debian's machine-readable format, around the text of LICENSE.
set(docs ${CMAKE_BINARY_DIR}/docs)
# The man page's title line takes its version from project().
configure_file(man/progression-suffix.1 ${CMAKE_BINARY_DIR}/man/progression-suffix.1 @ONLY)
set(compressed)
foreach(source ${CMAKE_BINARY_DIR}/man/progression-suffix.1 ${PROJECT_SOURCE_DIR}/NEWS)
  get_filename_component(name ${source} NAME)
  if(name STREQUAL NEWS)
    set(name changelog)
  endif()
  add_custom_command(OUTPUT ${docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${docs}/${name}
    COMMAND gzip -9nf ${docs}/${name}
    DEPENDS ${source}
    COMMENT "Compressing ${name}" VERBATIM)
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
set(install_records "${CMAKE_BINARY_DIR}/install-records")
# First of all, note which directories installing creates, for uninstall:
# those of the component installed (a plain install's is Unspecified).
# Both notes are taken whichever component is installed.
install(CODE "set(install_records \"${install_records}\")
  set(install_record_stage begin)
  set(install_destinations_Unspecified \"${CMAKE_INSTALL_BINDIR};${CMAKE_INSTALL_MANDIR}/man1\")
  set(install_destinations_debian-docs \"${CMAKE_INSTALL_DOCDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_record.cmake\")" ALL_COMPONENTS)
# Stripped only when asked (`cmake --install --strip`, or CPack's
# CPACK_STRIP_FILES): a distribution keeps the symbols for its debug package.
install(TARGETS progression-suffix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A strip also drops the compilers' notes of their versions (.comment), as
# Debian's dh_strip does: nothing reads them.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/progression-suffix\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${docs}/progression-suffix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright file and the changelog in Debian's formats, for the Debian
# package alone: a component that a plain install leaves out, so that no
# other distribution ships them. CPack installs it beside the rest.
install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT debian-docs EXCLUDE_FROM_ALL)
# Last of all, note what was installed, for uninstall.
install(CODE "set(install_records \"${install_records}\")
  set(install_record_stage end)
  include(\"${PROJECT_SOURCE_DIR}/cmake/install_record.cmake\")" ALL_COMPONENTS)
# Undoes every `cmake --install` from this build tree into the same
# DESTDIR, or into none, whatever its prefix (run it as the same user).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -Dinstall_records=${install_records} -P ${PROJECT_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing what cmake --install wrote" VERBATIM)
