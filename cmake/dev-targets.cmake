# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Helper targets for developers: the example, and the format and lint checks
# over the project's own sources.

# Prints the filter's answers to the bundled sample during the build.
add_custom_target(run-example
  COMMAND progression-suffix < ${PROJECT_SOURCE_DIR}/examples/sample.txt
  DEPENDS progression-suffix
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "progression-suffix < examples/sample.txt"
  VERBATIM)

file(GLOB_RECURSE PROGRESSION_SUFFIX_FORMATTED CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h
  ${PROJECT_SOURCE_DIR}/bench/*.cpp)
add_custom_target(format-check
  COMMAND clang-format --dry-run --Werror ${PROGRESSION_SUFFIX_FORMATTED}
  COMMENT "clang-format: checking" VERBATIM)
add_custom_target(format-fix
  COMMAND clang-format -i ${PROGRESSION_SUFFIX_FORMATTED}
  COMMENT "clang-format: rewriting" VERBATIM)
# clang-tidy counts on stderr the warnings it generated in system headers
# and then dropped ("N warnings generated."), even with --quiet, and newer
# ones number each file they process ("[1/2] Processing file ..."); those
# lines are removed, and every finding still shows and fails the target.
# The benchmarks and the fuzzer are not in this build, so not in its
# compile commands: their files take the project's standard and include
# paths by hand, and Google Benchmark's header from the system.
# cppcheck reads GoogleTest's macros through its library for it. Its
# useStlAlgorithm would turn the tests' and benchmarks' plain loops into
# algorithms, and it takes search_case's values, which GoogleTest prints,
# for unused. Some of its versions (2.17) fail the run with a note that
# they limit their analysis of branches, which is no finding.
file(GLOB PROGRESSION_SUFFIX_LINTED CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.cpp)
file(GLOB PROGRESSION_SUFFIX_UNBUILT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/fuzz/*.cpp)
set(tidy_filter "sed -e '/^[0-9]* warnings\\? generated\\.$/d' -e '/^\\[[0-9]*\\/[0-9]*\\] Processing file /d'")
add_custom_target(lint
  COMMAND bash -o pipefail -c "clang-tidy --quiet \"$@\" 2>&1 | ${tidy_filter}" clang-tidy
    -p ${CMAKE_BINARY_DIR} ${PROGRESSION_SUFFIX_LINTED}
  COMMAND bash -o pipefail -c "clang-tidy --quiet \"$@\" 2>&1 | ${tidy_filter}" clang-tidy
    ${PROGRESSION_SUFFIX_UNBUILT_SOURCES} -- -std=c++20 -I${PROJECT_SOURCE_DIR}/src
    -I${PROJECT_SOURCE_DIR}/tests
  COMMAND cppcheck --enable=warning,style,performance,portability --error-exitcode=1
    --std=c++20 --quiet --inline-suppr --library=googletest -I ${PROJECT_SOURCE_DIR}/src
    -I ${PROJECT_SOURCE_DIR}/tests
    --suppress=useStlAlgorithm:${PROJECT_SOURCE_DIR}/tests/*
    --suppress=useStlAlgorithm:${PROJECT_SOURCE_DIR}/bench/*
    --suppress=unusedStructMember:${PROJECT_SOURCE_DIR}/tests/search_test.cpp
    --suppress=normalCheckLevelMaxBranches
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench
  COMMENT "clang-tidy and cppcheck on src/, tests/ and bench/" VERBATIM)
