#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `configure_test.sh SOURCE`: on a machine without GoogleTest, a plain
# configure must fail with a message that names the way out, and a
# configure with -DBUILD_TESTING=OFF must succeed. GoogleTest is hidden from
# find_package, whether or not it is installed. A Release build adds
# -D_FORTIFY_SOURCE=2, unless the packager's CXXFLAGS set a level of their
# own: then that level alone reaches the compiler, which warns of no
# redefinition, even under -Werror.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hide=-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
if output=$(cmake -S "$source" -B "$work/plain" -G Ninja "$hide" 2>&1); then
  echo "configured with the tests on and no GoogleTest" >&2
  exit 1
fi
if [[ $output != *GoogleTest* || $output != *-DBUILD_TESTING=OFF* ]]; then
  printf 'the failure does not name GoogleTest and -DBUILD_TESTING=OFF:\n%s\n' "$output" >&2
  exit 1
fi
if ! output=$(cmake -S "$source" -B "$work/without-tests" -G Ninja "$hide" -DBUILD_TESTING=OFF 2>&1); then
  printf 'a configure without the tests failed:\n%s\n' "$output" >&2
  exit 1
fi

# `fortify_levels NAME CXXFLAGS`: configures and builds the filter with
# those flags in build tree NAME, and prints each distinct _FORTIFY_SOURCE
# definition on its compile lines.
fortify_levels() {
  local tree=$work/$1 output
  shift
  CXXFLAGS=$1 cmake -S "$source" -B "$tree" -G Ninja -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DPROGRESSION_SUFFIX_WERROR=ON >/dev/null
  if ! output=$(cmake --build "$tree" --target progression-suffix 2>&1) || [[ $output == *warning* ]]; then
    printf 'the Release build with CXXFLAGS=%s failed or warned:\n%s\n' "$1" "$output" >&2
    return 1
  fi
  grep -o -- '-D_FORTIFY_SOURCE=[0-9]' "$tree/compile_commands.json" | sort -u
}
levels=$(fortify_levels fortify-default "")
[[ $levels == -D_FORTIFY_SOURCE=2 ]] || { echo "Release fortifies with: $levels" >&2; exit 1; }
levels=$(fortify_levels fortify-3 -D_FORTIFY_SOURCE=3)
[[ $levels == -D_FORTIFY_SOURCE=3 ]] || { echo "the packager's level 3 became: $levels" >&2; exit 1; }
