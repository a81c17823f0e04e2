#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_ci_test.sh SOURCE_DIR [LOG]`: the jobs that
# packaging/debian/salsa-ci.yml leaves Salsa CI to run are the jobs that CI
# runs, each under Salsa CI's name: the name on a "salsa-ci: JOB: passed"
# line of .ci/run or of a script in tests/ci/ that .ci/run runs, or, with
# LOG, the output of a run of .ci/run's steps, a line of LOG. A job enabled
# there and not run here, or run here and disabled there, fails the test.
# The comparison is first seen to fail the file with one job flipped.
set -euo pipefail
source=$1 log=${2:-}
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

# `setting YML VARIABLE`: the value YML gives VARIABLE, or nothing.
setting() {
  sed -n "s/^  $2: *\([^ #]*\).*/\1/p" "$1"
}

# `enabled_jobs YML`: the jobs that YML enables, one a line, sorted.
enabled_jobs() {
  local name variable default value on
  while IFS='|' read -r name variable default; do
    value=$(setting "$1" "${variable:-none}")
    on=$default
    if [[ -n $value ]]; then
      case $variable:$value in
        SALSA_CI_DISABLE_*:1 | SALSA_CI_DISABLE_*:yes | SALSA_CI_DISABLE_*:true) on=off ;;
        SALSA_CI_DISABLE_*:*) on=on ;;
        SALSA_CI_ENABLE_*:1 | SALSA_CI_ENABLE_*:yes | SALSA_CI_ENABLE_*:true) on=on ;;
        *) on=off ;;
      esac
    fi
    [[ $on == off ]] || echo "$name"
  done <<<"$jobs" | sort -u
}

# `same_jobs ENABLED RUN`: the two lists of jobs are the same; or says how
# they differ, and fails.
same_jobs() {
  [[ $1 == "$2" ]] && return 0
  echo "the jobs that $yml enables and the jobs that CI runs differ:" >&2
  diff <(echo "$1") <(echo "$2") |
    sed -n 's/^< /  enabled, not run: /p; s/^> /  run, not enabled: /p' >&2
  return 1
}

# Every variable of the file that turns a job on or off must be one of the
# table's, so that a misspelt one cannot pass for a setting.
while read -r variable; do
  if ! grep -q "|$variable|" <<<"$jobs"; then
    echo "$yml sets $variable, which names no job of Salsa CI's here" >&2
    exit 1
  fi
done < <(sed -n 's/^  \(SALSA_CI_\(DISABLE\|ENABLE\)_[A-Z0-9_]*\):.*/\1/p' "$yml")

passed='salsa-ci: [a-z0-9 ()-]*: passed'
if [[ -n $log ]]; then
  run=$(grep -o "^$passed" "$log" || true)
else
  mapfile -t scripts < <(cd "$source" && grep -v '^ *#' .ci/run |
    grep -o 'tests/ci/[a-z0-9_]*\.sh' | sort -u)
  run=$(cd "$source" && grep -h -o "$passed" .ci/run "${scripts[@]}")
fi
run=$(sed 's/^salsa-ci: //; s/: passed$//' <<<"$run" | sort -u)
enabled=$(enabled_jobs "$yml")

# The control: the file with its first job that has a variable flipped.
IFS='|' read -r name variable default < <(grep -m 1 '|SALSA_CI_' <<<"$jobs")
flipped=$(mktemp)
trap 'rm -f "$flipped"' EXIT
on=0
grep -qx "$name" <<<"$enabled" && on=1
# A DISABLE variable of 1 turns a job off, an ENABLE one of 0.
case $variable in
  SALSA_CI_DISABLE_*) value=$on ;;
  *) value=$((1 - on)) ;;
esac
{ grep -v "^  $variable:" "$yml"; echo "  $variable: $value"; } >"$flipped"
if same_jobs "$(enabled_jobs "$flipped")" "$run" 2>/dev/null; then
  echo "the comparison passed $yml with $name flipped ($variable: $value)" >&2
  exit 1
fi

same_jobs "$enabled" "$run"
echo "salsa-ci.yml enables the $(wc -l <<<"$enabled") jobs that CI runs${log:+ (in $log)}:" \
  $enabled
