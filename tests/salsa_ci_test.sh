#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_ci_test.sh SOURCE_DIR`: the jobs that packaging/debian/salsa-ci.yml
# leaves Salsa CI to run are the jobs that CI runs, each under Salsa CI's
# name: the name on a "salsa-ci: JOB: passed" line of .ci/run or of a
# script in tests/ci/. A job enabled there and not run here, or run here
# and disabled there, fails the test.
set -euo pipefail
source=$1
yml=$source/packaging/debian/salsa-ci.yml

# Salsa CI's jobs: NAME|VARIABLE|DEFAULT, where VARIABLE turns the job off
# when it is 1 (SALSA_CI_DISABLE_*) or on when it is 1 (SALSA_CI_ENABLE_*),
# and DEFAULT says whether it runs when the file does not set VARIABLE.
jobs='build||on
build source||on
build (faketime)||on
test-build-any|SALSA_CI_DISABLE_BUILD_PACKAGE_ANY|on
test-build-all|SALSA_CI_DISABLE_BUILD_PACKAGE_ALL|on
build i386|SALSA_CI_DISABLE_BUILD_PACKAGE_I386|on
autopkgtest|SALSA_CI_DISABLE_AUTOPKGTEST|on
autopkgtest i386|SALSA_CI_DISABLE_AUTOPKGTEST_I386|off
blhc|SALSA_CI_DISABLE_BLHC|on
lintian|SALSA_CI_DISABLE_LINTIAN|on
piuparts|SALSA_CI_DISABLE_PIUPARTS|on
debrebuild||on
reprotest|SALSA_CI_DISABLE_REPROTEST|on
missing-breaks|SALSA_CI_DISABLE_MISSING_BREAKS|on
test-build-validate-cleanup|SALSA_CI_DISABLE_VALIDATE_PACKAGE_CLEAN_UP|off
test-build-profiles|SALSA_CI_ENABLE_BUILD_PACKAGE_PROFILES|off
test-crossbuild-arm64|SALSA_CI_DISABLE_CROSSBUILD_ARM64|off
wrap-and-sort|SALSA_CI_DISABLE_WRAP_AND_SORT|off
licenserecon|SALSA_CI_DISABLE_LICENSERECON|off'

# The value the file gives VARIABLE, or nothing.
setting() {
  sed -n "s/^  $1: *\([^ #]*\).*/\1/p" "$yml"
}

# Every variable of the file that turns a job on or off must be one of the
# table's, so that a misspelt one cannot pass for a setting.
while read -r variable; do
  if ! grep -q "|$variable|" <<<"$jobs"; then
    echo "$yml sets $variable, which names no job of Salsa CI's here" >&2
    exit 1
  fi
done < <(sed -n 's/^  \(SALSA_CI_\(DISABLE\|ENABLE\)_[A-Z0-9_]*\):.*/\1/p' "$yml")

enabled=()
while IFS='|' read -r name variable default; do
  value=$(setting "${variable:-none}")
  on=$default
  if [[ -n $value ]]; then
    case $variable:$value in
      SALSA_CI_DISABLE_*:1 | SALSA_CI_DISABLE_*:yes | SALSA_CI_DISABLE_*:true) on=off ;;
      SALSA_CI_DISABLE_*:*) on=on ;;
      SALSA_CI_ENABLE_*:1 | SALSA_CI_ENABLE_*:yes | SALSA_CI_ENABLE_*:true) on=on ;;
      *) on=off ;;
    esac
  fi
  [[ $on == on ]] && enabled+=("$name")
done <<<"$jobs"

run=$(cd "$source" && grep -h -o 'salsa-ci: [a-z0-9 ()-]*: passed' .ci/run tests/ci/*.sh |
  sed 's/^salsa-ci: //; s/: passed$//' | sort -u)
expected=$(printf '%s\n' "${enabled[@]}" | sort -u)
if [[ $run != "$expected" ]]; then
  echo "the jobs that $yml enables and the jobs that CI runs differ:" >&2
  diff <(echo "$expected") <(echo "$run") | sed -n 's/^< /  enabled, not run: /p; s/^> /  run, not enabled: /p' >&2
  exit 1
fi
echo "salsa-ci.yml enables the ${#enabled[@]} jobs that CI runs:" $expected
