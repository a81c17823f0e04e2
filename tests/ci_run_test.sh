#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `ci_run_test.sh SOURCE_DIR`: .ci/run keeps its guards: it runs
# tests/ci/steps_test.sh, which proves how steps run, before its first
# step; it runs the Salsa CI test on its clean roots' output as a step of
# its own, whose status ends the run, after it has seen that the roots
# passed; and it runs every job, the fixtures, the fixture runner's own
# test and the i386 ones among them. The checks first prove themselves on
# copies of .ci/run with each guard broken. Then the Salsa CI test's
# verdict on CI's output, by its own line: it passes a log of every job
# that it expects, and fails one without uscan.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `guards FILE`: prints each guard that FILE, a copy of .ci/run, lacks;
# fails if any.
guards() {
  local failed=0 commands
  # The commands, comments and blank lines aside, continuation lines joined.
  commands=$(sed -e 's/^ *#.*//' -e '/^ *$/d' "$1" | sed -e ':a' -e '/\\$/N; s/\\\n//; ta')
  if [[ $(grep -m 1 -E '^(step |bash |[A-Z_]+=[^ ]* step )' <<<"$commands") != \
      'bash tests/ci/steps_test.sh' ]]; then
    echo "$1 does not run tests/ci/steps_test.sh before its first step"
    failed=1
  fi
  if ! grep -q -x -F 'step bash tests/salsa_ci_test.sh . "$roots_log"' <<<"$commands" ||
      ! grep -A 1 -x -F '((status == 0)) || exit 1' <<<"$commands" | grep -q salsa_ci_test; then
    echo "$1 does not run the Salsa CI test as a step of its own after the roots' status"
    failed=1
  fi
  local job
  for job in "'bash tests/ci/salsa.sh'" "'bash tests/ci/salsa_fixtures.sh'" \
      "'bash tests/ci/salsa_fixtures_test.sh'" \
      "'bash tests/ci/salsa.sh \"build i386\" \"autopkgtest i386\"'"; do
    grep -q -F -- "$job" <<<"$commands" || { echo "$1 does not run $job"; failed=1; }
  done
  return "$failed"
}

# `broken NAME SED`: a copy of .ci/run with SED applied, which must change it.
broken() {
  sed -e "$2" "$source/.ci/run" >"$work/$1"
  ! cmp -s "$source/.ci/run" "$work/$1" || { echo "the control $1 changes nothing" >&2; exit 1; }
  echo "$work/$1"
}
for control in \
    "no-steps-test|/^bash tests\/ci\/steps_test.sh$/d" \
    "steps-test-late|/^bash tests\/ci\/steps_test.sh$/d; s/^step cmake --workflow --preset test$/&\nbash tests\/ci\/steps_test.sh/" \
    "salsa-test-ignored|s/^step bash tests\/salsa_ci_test.sh . \"\$roots_log\"$/& || true/" \
    "salsa-test-not-a-step|s/^step bash tests\/salsa_ci_test.sh/bash tests\/salsa_ci_test.sh/" \
    "no-fixtures|/'bash tests\/ci\/salsa_fixtures.sh'/d" \
    "no-fixture-runner-test|/'bash tests\/ci\/salsa_fixtures_test.sh'/d" \
    "no-autopkgtest-i386|s/ \"autopkgtest i386\"//"; do
  copy=$(broken "${control%%|*}" "${control#*|}")
  if guards "$copy" >/dev/null; then
    echo "the guards passed a .ci/run broken as ${control%%|*}" >&2
    exit 1
  fi
done
guards "$source/.ci/run" >&2

# The Salsa CI test's verdict on CI's output: a log with a passed line for
# each job that it expects passes, and the same log without uscan's fails.
source "$source/tests/ci/salsa_rules.sh"
version=$(salsa_packaged "$source/packaging/debian/changelog")
bash "$source/tests/salsa_ci_test.sh" "$source" >"$work/expected"
sed -n "s/^  \(.*\)/salsa-ci: \1: passed ($version)/p" "$work/expected" >"$work/all.log"
(($(wc -l <"$work/all.log") > 20)) || { echo "the Salsa CI test listed no jobs" >&2; exit 1; }
bash "$source/tests/salsa_ci_test.sh" "$source" "$work/all.log" >/dev/null ||
  { echo "the Salsa CI test failed a log of every job" >&2; exit 1; }
grep -v '^salsa-ci: uscan: ' "$work/all.log" >"$work/no-uscan.log"
if bash "$source/tests/salsa_ci_test.sh" "$source" "$work/no-uscan.log" >/dev/null 2>&1; then
  echo "the Salsa CI test passed a log without uscan's passed line" >&2
  exit 1
fi
echo ".ci/run keeps its guards, and the check fails each of 7 broken copies; the Salsa CI" \
  "test passes CI's output with every job and fails it without uscan"
