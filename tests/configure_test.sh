#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `configure_test.sh SOURCE`: on a machine without GoogleTest, a plain
# configure must fail with a message that names the way out, and a
# configure with -DBUILD_TESTING=OFF must succeed. GoogleTest is hidden from
# find_package, whether or not it is installed.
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
