#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_rules_test.sh SOURCE_DIR`: `tests/ci/salsa.sh --repo DIR --list`
# decides as Salsa CI's rules do, on a table of salsa-ci.yml settings, each
# in a packaging repository of its own: the job named is on, off, allowed
# to fail, or the file is refused.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# SETTINGS (variables, `;` between them; `watch` and `allow` stand for a
# debian/watch and a top-level `JOB: allow_failure: true`)|JOB|EXPECTED
cases='|lintian|on
SALSA_CI_DISABLE_LINTIAN: 1|lintian|off
SALSA_CI_DISABLE_LINTIAN: yes|lintian|off
SALSA_CI_DISABLE_LINTIAN: "1"|lintian|off
SALSA_CI_DISABLE_LINTIAN: TRUE|lintian|on
SALSA_CI_DISABLE_LINTIAN: 1;SALSA_CI_ENABLE_LINTIAN: 1|lintian|on
|reprotest|off
SALSA_CI_ENABLE_REPROTEST: 1|reprotest|on
SALSA_CI_DISABLE_REPROTEST: 0|reprotest|on
|build (faketime)|off
SALSA_CI_DISABLE_BUILD_PACKAGE_FAKETIME: 0|build (faketime)|on
SALSA_CI_DISABLE_ALL_TESTS: 1|lintian|off
SALSA_CI_DISABLE_ALL_TESTS: 1|build|on
SALSA_CI_DISABLE_ALL_TESTS: 1;SALSA_CI_ENABLE_LINTIAN: 1|lintian|on
SALSA_CI_DISABLE_AUTOPKGTEST_I386: 0|autopkgtest i386|on
SALSA_CI_DISABLE_AUTOPKGTEST_I386: 0;SALSA_CI_DISABLE_BUILD_PACKAGE_I386: 1|autopkgtest i386|off
watch|test-uscan|on
|test-uscan|off
watch;allow|test-uscan|allowed to fail
SALSA_CI_DISABLE_MISSING_BREAKS: 0|missing-breaks|allowed to fail
SALSA_CI_DISABLE_LINTAIN: 1|lintian|refused'

failures=0 count=0
while IFS='|' read -r settings job expected; do
  count=$((count + 1))
  repo=$work/$count
  mkdir -p "$repo/debian"
  { echo '---'; echo 'variables:'
    IFS=';' read -r -a lines <<<"$settings"
    for line in "${lines[@]}"; do
      case $line in
        watch) echo 'Version: 5' >"$repo/debian/watch" ;;
        allow) ;;
        *) echo "  $line" ;;
      esac
    done
    if [[ ";$settings;" == *';allow;'* ]]; then printf '\n%s:\n  allow_failure: true\n' "$job"; fi
  } >"$repo/debian/salsa-ci.yml"
  if listed=$(bash "$source/tests/ci/salsa.sh" --repo "$repo" --list 2>"$repo/stderr"); then
    if grep -qxF "$job (allowed to fail)" <<<"$listed"; then
      got='allowed to fail'
    elif grep -qxF "$job" <<<"$listed"; then
      got=on
    else
      got=off
    fi
  elif grep -q 'which Salsa CI does not define' "$repo/stderr"; then
    got=refused
  else
    got="an error: $(cat "$repo/stderr")"
  fi
  if [[ $got != "$expected" ]]; then
    echo "with '$settings', $job is $got, not $expected" >&2
    failures=$((failures + 1))
  fi
done <<<"$cases"
((failures == 0)) || exit 1
echo "salsa.sh --list decides the $count cases as Salsa CI's rules do"
