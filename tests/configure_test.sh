#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `configure_test.sh SOURCE GENERATOR MAKE_PROGRAM CXX_COMPILER`: on a
# machine without GoogleTest, a plain configure must fail with a message
# that names the way out, and a configure with -DBUILD_TESTING=OFF must
# succeed and build the filter alone. GoogleTest is hidden from
# find_package, whether or not it is installed. A Release build adds
# -D_FORTIFY_SOURCE=2, unless the packager's CXXFLAGS set a level of their
# own: then that level alone reaches the compiler, which warns of no
# redefinition. Each project configured here takes the generator, make
# program and compiler of the build under test, so that the test needs no
# tool that the build does not, and none of its warnings is an error: a
# newer compiler may warn of anything.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same_tools=(-G "$2" -DCMAKE_MAKE_PROGRAM="$3" -DCMAKE_CXX_COMPILER="$4")
hide=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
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

# `fortify_levels NAME CXXFLAGS`: configures and builds the filter with
# those flags in build tree NAME, and prints each distinct _FORTIFY_SOURCE
# definition on its compile lines. -Wstack-usage=100, which the filter's
# stack array for short cases always passes (and which clang does not
# know), stands for a warning that a newer compiler may give: it must not
# fail the build.
fortify_levels() {
  local tree=$work/$1 output
  shift
  CXXFLAGS="$1 -Wstack-usage=100" cmake -S "$source" -B "$tree" "${same_tools[@]}" \
    -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
  if ! output=$(cmake --build "$tree" --target progression-suffix 2>&1) ||
      [[ $output == *_FORTIFY_SOURCE*redefined* ]]; then
    printf 'the Release build with CXXFLAGS=%s failed or redefined _FORTIFY_SOURCE:\n%s\n' \
      "$1" "$output" >&2
    return 1
  fi
  grep -o -- '-D_FORTIFY_SOURCE=[0-9]' "$tree/compile_commands.json" | sort -u
}
levels=$(fortify_levels fortify-default "")
[[ $levels == -D_FORTIFY_SOURCE=2 ]] || { echo "Release fortifies with: $levels" >&2; exit 1; }
levels=$(fortify_levels fortify-3 -D_FORTIFY_SOURCE=3)
[[ $levels == -D_FORTIFY_SOURCE=3 ]] || { echo "the packager's level 3 became: $levels" >&2; exit 1; }
