# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The `dist` target: writes OUTPUT, the source release, with `git archive`
# of the commit checked out in SOURCE_DIR, under the folder PREFIX/. It is
# made from a git checkout of the project alone: an unpacked tarball has no
# commit to archive, and one unpacked inside another repository would
# archive that repository's.
set(way "The source release is made from a git checkout of progression-suffix")
if(NOT GIT_EXECUTABLE)
  message(FATAL_ERROR "${way}, with git, which was not found.")
endif()
execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
if(status EQUAL 0)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE_DIR}" source)
endif()
if(NOT status EQUAL 0 OR NOT top STREQUAL source)
  message(FATAL_ERROR "${way}: ${SOURCE_DIR} is not the top of a git checkout.")
endif()
execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" archive --format=tar.gz
    "--prefix=${PREFIX}/" -o "${OUTPUT}" HEAD
  COMMAND_ERROR_IS_FATAL ANY)
