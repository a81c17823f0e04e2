#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `configure_test.sh googletest SOURCE GENERATOR MAKE_PROGRAM CXX_COMPILER`:
# on a machine without GoogleTest, a plain configure must fail with a
# message that names the way out, and a configure with -DBUILD_TESTING=OFF
# must succeed and build the filter alone. GoogleTest is hidden from
# find_package, whether or not it is installed.
# `configure_test.sh fortify SOURCE ...`: a Release build adds
# -D_FORTIFY_SOURCE=2, unless the packager's CXXFLAGS set a level of their
# own: then that level alone reaches the compiler, which warns of no
# redefinition.
# `configure_test.sh presets SOURCE ...`: the configure presets that users
# are given (`release`, which the example workflow configures, and
# `package`) leave warnings as warnings, so that a new compiler's warning
# never stops an install from source; `dev`, the developers' build, makes
# them errors. Each preset configures a project of no language beside the
# presets, with the generator of the build under test, and its cache tells.
# Each project configured here takes the generator, make program and
# compiler of the build under test, so that the test needs no tool that the
# build does not, and none of its warnings is an error: a newer compiler
# may warn of anything.
set -euo pipefail
source "$(dirname "$0")/binary_checks.sh"
mode=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same_tools=(-G "$3" -DCMAKE_MAKE_PROGRAM="$4" -DCMAKE_CXX_COMPILER="$5")

without_googletest() {
  local hide=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON output built
  if output=$(cmake -S "$source" -B "$work/plain" "${same_tools[@]}" "$hide" 2>&1); then
    echo "configured with the tests on and no GoogleTest" >&2
    exit 1
  fi
  if [[ $output != *GoogleTest* || $output != *-DBUILD_TESTING=OFF* ]]; then
    printf 'the failure does not name GoogleTest and -DBUILD_TESTING=OFF:\n%s\n' "$output" >&2
    exit 1
  fi
  if ! output=$(cmake -S "$source" -B "$work/without-tests" "${same_tools[@]}" "$hide" \
      -DBUILD_TESTING=OFF 2>&1) || ! output=$(cmake --build "$work/without-tests" 2>&1); then
    printf 'a build without the tests failed:\n%s\n' "$output" >&2
    exit 1
  fi
  # What the build made: the filter, and no library or program of the tests.
  built=$(find "$work/without-tests" -type f \( -name '*.a' -o -name '*.so' -o -perm -u+x \) \
    ! -path '*/CMakeFiles/*' -printf '%f\n' | sort)
  if [[ $built != progression-suffix ]]; then
    printf 'a build without the tests made more than the filter:\n%s\n' "$built" >&2
    exit 1
  fi
}

# `fortified_at NAME CXXFLAGS LEVEL`: configures and builds the filter with
# those flags in build tree NAME, whose compile lines must define
# _FORTIFY_SOURCE at LEVEL alone. -Wstack-usage=100, which the filter's
# stack array for short cases always passes (and which clang does not
# know), stands for a warning that a newer compiler may give: it must not
# fail the build.
fortified_at() {
  local tree=$work/$1 output
  CXXFLAGS="$2 -Wstack-usage=100" cmake -S "$source" -B "$tree" "${same_tools[@]}" \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
  if ! output=$(cmake --build "$tree" --target progression-suffix 2>&1) ||
      [[ $output == *_FORTIFY_SOURCE*redefined* ]]; then
    printf 'the Release build with CXXFLAGS=%s failed or redefined _FORTIFY_SOURCE:\n%s\n' \
      "$2" "$output" >&2
    return 1
  fi
  check_fortify_level "$3" <"$tree/compile_commands.json"
}

# `werror_in PRESET`: whether PRESET makes warnings errors, configured in
# the project of no language that `presets` makes.
werror_in() {
  local project=$work/presets
  (cd "$project" && cmake --preset "$1" -G "${same_tools[1]}" "${same_tools[2]}" \
    --no-warn-unused-cli -B "$project/build-$1" >/dev/null)
  grep -q '^PROGRESSION_SUFFIX_WERROR:[A-Z]*=ON$' "$project/build-$1/CMakeCache.txt"
}

presets() {
  local preset
  mkdir "$work/presets"
  cp "$source/CMakePresets.json" "$work/presets/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(presets NONE)\n' \
    >"$work/presets/CMakeLists.txt"
  for preset in release package; do
    if werror_in "$preset"; then
      echo "the $preset preset, which users build, makes warnings errors" >&2
      exit 1
    fi
  done
  if ! werror_in dev; then
    echo "the dev preset does not make warnings errors" >&2
    exit 1
  fi
}

case $mode in
  googletest) without_googletest ;;
  presets) presets ;;
  fortify)
    fortified_at fortify-default "" 2
    fortified_at fortify-3 -D_FORTIFY_SOURCE=3 3
    ;;
  *)
    echo "unknown mode: $mode" >&2
    exit 2
    ;;
esac
