#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `hacking_test.sh SOURCE BUILD`: HACKING.md names only what is there.
# Every path that it gives in backquotes or as a link exists in SOURCE
# (paths under build/, and those with a placeholder or a wildcard, aside),
# and every `-R` pattern and `-L` label that it gives ctest selects at
# least one test of build tree BUILD.
set -euo pipefail
source=$1 build=$2
hacking=$source/HACKING.md
failed=0

# Backquoted words without spaces that look like paths, and link targets.
paths=$( { grep -o '`[^` ]*`' "$hacking" | tr -d '`'
  grep -o '](\([^)#]*\)' "$hacking" | sed 's/^](//'; } |
  grep -E '/|\.(md|sh|cpp|h|json|txt|cmake|1)$' | grep -v -E '^(build/|https?:)|[<*=]' |
  grep -v '^-' | sort -u)
for path in $paths; do
  if [[ ! -e $source/$path ]]; then
    echo "HACKING.md names $path, which does not exist" >&2
    failed=1
  fi
done

# `-R PATTERN` (quoted or not) and `-L LABEL`, as ctest takes them.
selectors=$(grep -o -E -- "-[RL] ('[^']*'|[^ \`']+)" "$hacking" | sort -u)
while IFS= read -r selector; do
  option=${selector:0:2} argument=${selector:3}
  argument=${argument#\'} argument=${argument%\'}
  total=$(ctest --test-dir "$build" -N "$option" "$argument" | sed -n 's/^Total Tests: //p')
  if [[ ${total:-0} == 0 ]]; then
    echo "HACKING.md gives ctest $option '$argument', which selects no test" >&2
    failed=1
  fi
done <<<"$selectors"
echo "$(wc -w <<<"$paths") paths and $(wc -l <<<"$selectors") ctest selections checked"
exit "$failed"
