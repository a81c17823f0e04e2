# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Read by CPack before it builds a package (CPACK_PROJECT_CONFIG_FILE). Where
# SOURCE_DATE_EPOCH is not set, it is set to the date of the top entry of
# NEWS, as Debian takes it from debian/changelog, so that every time stamp
# in the package comes from the source itself: a checkout and a tarball of
# the same release give the same package, byte for byte, whatever git
# history there is around them.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  # The trailer line of a Debian changelog entry: " -- NAME <ADDRESS>  DATE".
  file(STRINGS "${CPACK_PROGRESSION_SUFFIX_SOURCE_DIR}/NEWS" trailer REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^.*>  " "" date "${trailer}")
  execute_process(COMMAND date -u -d "${date}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
