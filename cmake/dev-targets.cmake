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

# The file lists are globbed by bash when a target runs, so that a new file
# is checked without a new configure (CMake's CONFIGURE_DEPENDS would stamp
# its check with the clock, which a build under faketime runs in a loop).
set(formatted "src/*.cpp src/*.h tests/**/*.cpp tests/**/*.h bench/*.cpp")
add_custom_target(format-check
  COMMAND bash -O globstar -c "clang-format --dry-run --Werror ${formatted}"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "clang-format: checking" VERBATIM)
add_custom_target(format-fix
  COMMAND bash -O globstar -c "clang-format -i ${formatted}"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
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
set(tidy_filter "sed -e '/^[0-9]* warnings\\? generated\\.$/d' -e '/^\\[[0-9]*\\/[0-9]*\\] Processing file /d'")
# Three targets, which `lint` runs in parallel; each reads its folders.
add_custom_target(lint-clang-tidy
  COMMAND bash -o pipefail -c "clang-tidy --quiet -p \"$0\" src/*.cpp tests/*.cpp 2>&1 \
    | ${tidy_filter}" ${CMAKE_BINARY_DIR}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "clang-tidy on src/ and tests/" VERBATIM)
add_custom_target(lint-clang-tidy-unbuilt
  COMMAND bash -o pipefail -c "clang-tidy --quiet bench/*.cpp tests/fuzz/*.cpp -- -std=c++20 -Isrc \
    -Itests 2>&1 | ${tidy_filter}"
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "clang-tidy on bench/ and tests/fuzz/" VERBATIM)
add_custom_target(lint-cppcheck
  COMMAND cppcheck --enable=warning,style,performance,portability --error-exitcode=1
    --std=c++20 --quiet --inline-suppr --library=googletest -I ${PROJECT_SOURCE_DIR}/src
    -I ${PROJECT_SOURCE_DIR}/tests
    --suppress=useStlAlgorithm:${PROJECT_SOURCE_DIR}/tests/*
    --suppress=useStlAlgorithm:${PROJECT_SOURCE_DIR}/bench/*
    --suppress=unusedStructMember:${PROJECT_SOURCE_DIR}/tests/search_test.cpp
    --suppress=normalCheckLevelMaxBranches
    ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "cppcheck on src/, tests/ and bench/" VERBATIM)
add_custom_target(lint)
add_dependencies(lint lint-clang-tidy lint-clang-tidy-unbuilt lint-cppcheck)
