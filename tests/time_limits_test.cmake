# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `cmake -DCTEST=CTEST -DBUILD_DIR=DIR -DMOST=SECONDS -P time_limits_test.cmake`:
# fails unless every test that CTest lists in DIR has a time limit of its
# own of at most SECONDS, so that a hang fails soon and says which test hung
# rather than waiting for CTest's default of 1500 s. The check is first
# seen to fail a test folder of one test without a limit.

# `untimed_tests(DIR FAILED)`: the tests of DIR without a limit of 1 to
# MOST s, one line each, in FAILED.
function(untimed_tests dir failed_var)
  execute_process(COMMAND ${CTEST} --test-dir ${dir} --show-only=json-v1
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests of ${dir}")
  endif()
  string(JSON count LENGTH "${listing}" tests)
  if(count EQUAL 0)
    message(FATAL_ERROR "ctest lists no test in ${dir}")
  endif()
  math(EXPR last "${count} - 1")
  set(failed "")
  foreach(index RANGE ${last})
    string(JSON name GET "${listing}" tests ${index} name)
    set(limit "")
    string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${index} properties)
    if(NOT none)
      string(JSON properties_count LENGTH "${properties}")
      math(EXPR properties_last "${properties_count} - 1")
      foreach(property RANGE ${properties_last})
        string(JSON property_name GET "${properties}" ${property} name)
        if(property_name STREQUAL "TIMEOUT")
          string(JSON limit GET "${properties}" ${property} value)
        endif()
      endforeach()
    endif()
    if(limit STREQUAL "")
      string(APPEND failed "  ${name}: no time limit\n")
    elseif(limit GREATER MOST OR NOT limit GREATER 0)
      string(APPEND failed "  ${name}: a limit of ${limit} s\n")
    endif()
  endforeach()
  set(${failed_var} "${failed}" PARENT_SCOPE)
  set(tests_listed ${count} PARENT_SCOPE)
endfunction()

# The control: a folder whose one test has a label but no limit, as CTest
# reads it from a build folder.
set(control ${BUILD_DIR}/time-limits-control)
file(REMOVE_RECURSE ${control})
file(WRITE ${control}/CTestTestfile.cmake
  "add_test(untimed true)\nset_tests_properties(untimed PROPERTIES LABELS control)\n")
untimed_tests(${control} failed)
file(REMOVE_RECURSE ${control})
if(NOT failed MATCHES "untimed: no time limit")
  message(FATAL_ERROR "the check passed a test without a time limit")
endif()

untimed_tests(${BUILD_DIR} failed)
if(failed)
  message(FATAL_ERROR "tests without a limit of 1 to ${MOST} s:\n${failed}")
endif()
message(STATUS "${tests_listed} tests, each limited to at most ${MOST} s; "
  "a test without one fails the check")
