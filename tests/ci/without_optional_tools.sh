#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Runs the README's test command with the optional tools hidden from PATH,
# as on a machine with only CMake, Ninja, a compiler and GoogleTest: the
# tests that need them must skip, not fail. Then the Debian package, built
# as the package workflow builds it but in a tree of its own, must fail
# and name dpkg-dev and file, not come out without its dependencies.
set -euo pipefail
cd "$(dirname "$0")/../.."
hidden=" groff nroff troff mandoc man dpkg-deb dpkg-shlibdeps file lintian valgrind clang clang++ perf "
bin=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$bin" "$work"' EXIT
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

PATH="$bin" cmake --preset package -B "$work/package" >/dev/null
PATH="$bin" cmake --build "$work/package" >/dev/null
if output=$(cd "$work/package" && PATH="$bin" cpack -G DEB 2>&1); then
  echo "the Debian package was built without dpkg-shlibdeps and file" >&2
  exit 1
fi
if [[ $output != *dpkg-dev* || $output != *file* ]]; then
  printf 'the failed package build does not name both dpkg-dev and file:\n%s\n' "$output" >&2
  exit 1
fi
