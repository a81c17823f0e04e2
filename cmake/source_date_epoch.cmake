# Read by CPack before it builds a package (CPACK_PROJECT_CONFIG_FILE). Where
# SOURCE_DATE_EPOCH is not set, it is set to the time of the last commit, or
# without git history to the date of the top entry of NEWS, so that every
# time stamp in the package comes from the source and the same source gives
# the same package, byte for byte.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_PROGRESSION_SUFFIX_SOURCE_DIR}" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT epoch MATCHES "^[0-9]+$")
    # The trailer line of a Debian changelog entry: " -- NAME <ADDRESS>  DATE".
    file(STRINGS "${CPACK_PROGRESSION_SUFFIX_SOURCE_DIR}/NEWS" trailer REGEX "^ -- " LIMIT_COUNT 1)
    string(REGEX REPLACE "^.*>  " "" date "${trailer}")
    execute_process(COMMAND date -u -d "${date}" +%s
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
