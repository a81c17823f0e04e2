#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Runs the README's test command with the optional tools hidden from PATH,
# as on a machine with only CMake, Ninja, a compiler and GoogleTest: the
# tests that need them must skip, not fail.
set -euo pipefail
cd "$(dirname "$0")/.."
hidden=" groff nroff troff mandoc man dpkg-deb dpkg-shlibdeps file lintian valgrind clang clang++ perf "
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    if [[ -x $tool && ! -e $bin/$name && $hidden != *" $name "* ]]; then
      ln -s "$tool" "$bin/$name"
    fi
  done
done
env -u PROGRESSION_SUFFIX_REQUIRE_TOOLS PATH="$bin" cmake --workflow --preset test
