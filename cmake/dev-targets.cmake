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
add_custom_target(lint
  COMMAND bash -o pipefail -c
    "clang-tidy --quiet \"$@\" 2>&1 | sed -e '/^[0-9]* warnings\\? generated\\.$/d' -e '/^\\[[0-9]*\\/[0-9]*\\] Processing file /d'" clang-tidy
    -p ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}/src/a.cpp
    ${PROJECT_SOURCE_DIR}/src/progression_suffix.cpp
  COMMAND cppcheck --enable=warning,style,performance,portability --error-exitcode=1
    --std=c++20 --quiet --inline-suppr -I ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src
  COMMENT "clang-tidy and cppcheck on src/" VERBATIM)
