#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `hacking_test.sh SOURCE BUILD`: HACKING.md names only what is there.
# Every path that it gives in backquotes or as a link exists in SOURCE
# (paths under build/, and those with a placeholder or a wildcard, aside),
# and every `-R` pattern and `-L` label that it gives ctest selects at
# least one test of build tree BUILD.
# The bullet that gives `-L program` gives the same tests as `-R` patterns,
# which must select exactly the tests of the label. The checks first prove
# themselves on a copy of HACKING.md with a missing path, a pattern that
# selects nothing and a label bullet that leaves a kind of test out.
set -euo pipefail
source=$1 build=$2

# `tests_selected OPTION ARGUMENT...`: the names of the tests selected.
tests_selected() {
  ctest --test-dir "$build" -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | sort
}

# `check_hacking FILE`: prints what FILE names that is not there; fails if
# anything.
check_hacking() {
  local hacking=$1 failed=0 paths selectors selector option argument total label_patterns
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

  label_patterns=$(awk '/^- .*`-L program`/ { on = 1 } on && /^- / && !/`-L program`/ { on = 0 }
    on' "$hacking" | grep -o -E -- "-R '[^']*'" | sed "s/^-R '//; s/'\$//")
  if [[ -z $label_patterns ]]; then
    echo "HACKING.md gives no -R patterns for -L program" >&2
    failed=1
  elif [[ $(tests_selected -L program) != \
      $(while read -r pattern; do tests_selected -R "$pattern"; done <<<"$label_patterns" |
        sort -u) ]]; then
    echo "HACKING.md's -R patterns for -L program select other tests than the label" >&2
    failed=1
  fi
  echo "$(wc -w <<<"$paths") paths and $(wc -l <<<"$selectors") ctest selections checked"
  return "$failed"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's/(Grammar|Faults|Filter)/(Grammar|Filter)/' "$source/HACKING.md" >"$work/HACKING.md"
printf '%s\n' '- a missing script: `tests/no_such_test.sh`;' "- a mistyped test: \`-R '^Grammer'\`." \
  >>"$work/HACKING.md"
check_hacking "$work/HACKING.md" >/dev/null 2>"$work/found" || true
for fault in 'names tests/no_such_test.sh' "-R '\\^Grammer'" 'for -L program select other tests'; do
  if ! grep -q -e "$fault" "$work/found"; then
    echo "the check did not report a planted fault: $fault" >&2
    exit 1
  fi
done
check_hacking "$source/HACKING.md"
