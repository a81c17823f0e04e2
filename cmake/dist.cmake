# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The `dist` and `dist-release` targets: write a source release with
# `git archive` of a commit of the git checkout SOURCE_DIR into OUTPUT_DIR,
# as NAME.tar.gz under the folder NAME/, then SHA256SUMS beside it, with
# the sum of every source release there. The commit that released VERSION
# is the one that RELEASES records for it; a version that RELEASES does not
# record yet (at its release commit, say) was released by the first commit
# that declares it in CMakeLists.txt. With WHICH=release, the environment's
# PROGRESSION_SUFFIX_RELEASE, where set, names the version instead, so that
# any recorded release's tarball can be made again. With WHICH=head the
# commit is the one checked out: NAME is progression-suffix-VERSION where
# that is the release, and progression-suffix-VERSION+git.N.HASH, a
# snapshot N commits after it, where it is not. With WHICH=release it is
# the release, whatever is checked out, so that the tarball of a version
# has the same bytes from any later commit or clone. Only a git checkout of
# the project will do: an unpacked tarball has no commit to archive, one
# unpacked inside another repository would archive that repository's, and
# a shallow clone lacks the history that shows the release.
cmake_policy(VERSION 3.25)
if(WHICH STREQUAL "release" AND NOT "$ENV{PROGRESSION_SUFFIX_RELEASE}" STREQUAL "")
  set(VERSION "$ENV{PROGRESSION_SUFFIX_RELEASE}")
endif()
set(way "The source release is made from a git checkout of progression-suffix")
if(NOT GIT_EXECUTABLE)
  message(FATAL_ERROR "${way}, with git, which was not found.")
endif()

# `git(OUTPUT ARGUMENT...)`: runs git in SOURCE_DIR, its output in OUTPUT.
function(git output)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" ${ARGN}
    OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
if(status EQUAL 0)
  file(REAL_PATH "${top}" top)
  file(REAL_PATH "${SOURCE_DIR}" source)
endif()
if(NOT status EQUAL 0 OR NOT top STREQUAL source)
  message(FATAL_ERROR "${way}: ${SOURCE_DIR} is not the top of a git checkout.")
endif()
git(shallow rev-parse --is-shallow-repository)
if(shallow STREQUAL "true")
  message(FATAL_ERROR "${way}: ${SOURCE_DIR} is a shallow clone, whose history cannot show "
    "which commit released ${VERSION}.")
endif()

string(REPLACE "." "\\." version_pattern "${VERSION}")
set(recorded "")
if(EXISTS "${SOURCE_DIR}/RELEASES")
  file(STRINGS "${SOURCE_DIR}/RELEASES" recorded
    REGEX "^${version_pattern} [0-9a-f]+( [0-9a-f]+)?$")
endif()
if(recorded)
  string(REGEX REPLACE "^[^ ]+ ([0-9a-f]+).*" "\\1" recorded "${recorded}")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --verify --quiet
      "${recorded}^{commit}"
    OUTPUT_VARIABLE release OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${way}: RELEASES records commit ${recorded} for ${VERSION}, which "
      "${SOURCE_DIR} does not hold.")
  endif()
else()
  git(declaring log --reverse --format=%H "-G^  VERSION ${version_pattern}$" HEAD -- CMakeLists.txt)
  string(REGEX MATCH "^[0-9a-f]+" release "${declaring}")
endif()
if(NOT release)
  message(FATAL_ERROR "${way}: no commit of ${SOURCE_DIR} declares version ${VERSION} in "
    "CMakeLists.txt; commit it first.")
endif()
git(head rev-parse HEAD)
if(WHICH STREQUAL "release" OR head STREQUAL release)
  set(commit ${release})
  set(name progression-suffix-${VERSION})
else()
  set(commit ${head})
  git(count rev-list --count ${release}..HEAD)
  git(hash rev-parse --short=12 HEAD)
  set(name progression-suffix-${VERSION}+git.${count}.${hash})
endif()
message(STATUS "Writing ${name}.tar.gz, of commit ${commit}")
execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" archive --format=tar.gz
    --prefix=${name}/ -o "${OUTPUT_DIR}/${name}.tar.gz" ${commit}
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB tarballs RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/progression-suffix-*.tar.gz")
list(SORT tarballs)
set(sums "")
foreach(tarball IN LISTS tarballs)
  file(SHA256 "${OUTPUT_DIR}/${tarball}" sum)
  string(APPEND sums "${sum}  ${tarball}\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${sums}")
