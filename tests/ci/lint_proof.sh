#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `lint_proof.sh`: the `lint` target reads every folder it is meant to. In
# a checkout of the work tree, a function that returns an uninitialised
# value is planted in one file of each of src/, tests/, tests/fuzz/ and
# bench/; lint must fail, with a finding of clang-tidy and one of cppcheck
# in each of those files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/export_source.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

planted=(src/progression_suffix.cpp tests/search_test.cpp tests/fuzz/search_fuzzer.cpp
  bench/search_bench.cpp)
export_checkout "$work/tree"
for file in "${planted[@]}"; do
  printf '\nint planted_finding() {\n  int unread;\n  return unread;\n}\n' >>"$work/tree/$file"
done
cmake --preset dev -S "$work/tree" >/dev/null
if cmake --build "$work/tree/build/dev" --target lint -- -k 0 >"$work/lint.log" 2>&1; then
  echo "lint passed a tree with a finding planted in each folder" >&2
  exit 1
fi
# `findings_in LOG FILE...`: LOG holds a finding of clang-tidy and one of
# cppcheck in each FILE, or the check says which it lacks and fails.
findings_in() {
  local log=$1 file tool failed=0
  for file in "${@:2}"; do
    for tool in 'clang-tidy:\[clang-' 'cppcheck:\[uninitvar\]'; do
      if ! grep -q -E "(^|/)$file:[0-9]+:[0-9]+: .*${tool#*:}" "$log"; then
        echo "lint: ${tool%%:*} reported nothing in $file, where a finding was planted" >&2
        failed=1
      fi
    done
  done
  return "$failed"
}
# The control: the same log without the lines that name the first file.
grep -v -F "${planted[0]}" "$work/lint.log" >"$work/without-first.log" || true
if findings_in "$work/without-first.log" "${planted[@]}" 2>/dev/null; then
  echo "lint_proof: the check passed a log without a finding in ${planted[0]}" >&2
  exit 1
fi
findings_in "$work/lint.log" "${planted[@]}" || { tail -n 40 "$work/lint.log" >&2; exit 1; }
echo "lint: clang-tidy and cppcheck each found the finding planted in ${planted[*]}"
