#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Runs the test suite with every tool of tests/optional_tools.txt hidden
# from PATH, as on a machine with only CMake, make, a compiler and
# GoogleTest: the tests that need one must skip, not fail. Without Ninja
# there are no presets, so the suite is configured as the presets' dev
# build, with make. Then the Debian package, built as the package workflow
# builds it but in a tree of its own, with dpkg-shlibdeps or file hidden,
# each alone, must fail and name dpkg-dev and file, not come out without
# its dependencies.
set -euo pipefail
cd "$(dirname "$0")/../.."
hidden=" $(sed -e '/^#/d' -e 's/ .*//' tests/optional_tools.txt | tr '\n' ' ') "
bin=$(mktemp -d)
work=$(mktemp -d)
with_all=$(mktemp -d)
trap 'rm -rf "$bin" "$work" "$with_all"' EXIT
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for tool in "$dir"/*; do
    name=${tool##*/}
    if [[ -x $tool && ! -e $bin/$name && $hidden != *" $name "* ]]; then
      ln -s "$tool" "$bin/$name"
    fi
  done
done

without() { env -u PROGRESSION_SUFFIX_REQUIRE_TOOLS PATH="$bin" "$@"; }
without cmake -S . -B "$work/suite" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug \
  -DPROGRESSION_SUFFIX_WERROR=ON >/dev/null
without cmake --build "$work/suite" --parallel 2 >/dev/null
without ctest --test-dir "$work/suite" --parallel 2 --output-on-failure --no-tests=error |
  sed -n '/tests passed/,$p'

without cmake -S . -B "$work/package" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF >/dev/null
without cmake --build "$work/package" >/dev/null
# The Debian package's tools back on PATH, but for one.
for tool in dpkg-shlibdeps file; do
  rm -f "$with_all"/*
  for other in dpkg-deb dpkg-shlibdeps file; do
    [[ $other == "$tool" ]] || ln -s "$(command -v "$other")" "$with_all/$other"
  done
  if output=$(cd "$work/package" && PATH="$with_all:$bin" cpack -G DEB 2>&1); then
    echo "the Debian package was built without $tool" >&2
    exit 1
  fi
  if [[ $output != *dpkg-dev* || $output != *file* ]]; then
    printf 'without %s, the failed package build does not name dpkg-dev and file:\n%s\n' \
      "$tool" "$output" >&2
    exit 1
  fi
done
