#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_ci_test.sh SOURCE_DIR [LOG]`: the jobs that
# packaging/debian/salsa-ci.yml leaves Salsa CI to gate on, by Salsa CI's
# rules (tests/ci/salsa_rules.sh), and CI's own jobs, are the jobs that CI
# runs, each under Salsa CI's name: a job of the table of
# tests/ci/salsa_jobs.sh, each in its file that ends on its `job_passed`
# line, or, with LOG, the output of a run of .ci/run's steps, a "salsa-ci:
# JOB: passed (VERSION" line of LOG for the version that debian/changelog
# packages. PACKAGING.md's tables have a row for each job of the table,
# and a fixture fails each that runs. A job enabled there and not
# run here, or run here and not enabled there, fails the test, as does a
# variable of the file that Salsa CI does not define. The comparison is
# first seen to fail the file with one job flipped, and without the
# setting that enables an opt-in job.
set -euo pipefail
source=$1 log=${2:-}
yml=$source/packaging/debian/salsa-ci.yml
source "$(dirname "${BASH_SOURCE[0]}")/ci/salsa_rules.sh"

# `expected YML`: the jobs that YML gates on, and CI's own, sorted.
expected() {
  local listed
  listed=$(salsa_list "$1") || return 1
  { grep -v ' (allowed to fail)$' <<<"$listed"; salsa_own_jobs; } | sort -u
}
# `same_jobs YML`: the jobs that YML enables are those that CI ran ($run);
# or it says how they differ, and fails. The controls below and the
# verdict call it alike.
same_jobs() {
  local enabled
  enabled=$(expected "$1") || return 1
  [[ $enabled == "$run" ]] && return 0
  echo "the jobs that $1 enables and the jobs that CI runs differ:" >&2
  diff <(echo "$enabled") <(echo "$run") |
    sed -n 's/^< /  enabled, not run: /p; s/^> /  run, not enabled: /p' >&2
  return 1
}

# The table, its files and PACKAGING.md's tables name the same jobs: each
# job that CI runs is tests/ci/salsa/SLUG.sh, which defines job_SLUG and
# ends on its job_passed line, a row of PACKAGING.md's table of jobs, and
# a job that a fixture of tests/ci/salsa-fixtures/ fails (a `Fails:` line
# names it), but test-build-all (below); each that it does not run, a row
# of the table of those.
failures=0
failed_by_fixtures=$(sed -n 's/^Fails: \([^:]*\): .*/\1/p' "$source"/tests/ci/salsa-fixtures/*.patch)
while IFS='|' read -r name _ _ when; do
  file=$source/tests/ci/salsa/$(salsa_slug "$name").sh
  if [[ $when == - ]]; then
    grep -q -F "| \`$name\` |" "$source/PACKAGING.md" ||
      { echo "PACKAGING.md does not say why $name does not run" >&2; failures=1; }
    [[ ! -e $file ]] || { echo "$file is of a job that the table does not run" >&2; failures=1; }
    continue
  fi
  if [[ ! -f $file ]] || ! grep -q "^job_$(salsa_slug "$name" | tr - _)() {" "$file" ||
      ! grep -q -F -e "job_passed '$name'" -e "job_passed $name " "$file"; then
    echo "$name: no ${file#"$source"/} with its job function and its job_passed line" >&2
    failures=1
  fi
  grep -q -F "| \`$name\` |" "$source/PACKAGING.md" ||
    { echo "PACKAGING.md's table of jobs has no row for $name" >&2; failures=1; }
  [[ $name == test-build-all ]] || grep -qxF "$name" <<<"$failed_by_fixtures" ||
    { echo "no fixture of tests/ci/salsa-fixtures/ fails $name" >&2; failures=1; }
done <<<"$salsa_jobs"
for file in "$source"/tests/ci/salsa/*.sh; do
  while IFS='|' read -r name _; do
    [[ $(salsa_slug "$name").sh == "${file##*/}" ]] && continue 2
  done <<<"$salsa_jobs"
  echo "${file#"$source"/} is of no job of the table" >&2
  failures=1
done
# test-build-all has no defect to fail while no package is Architecture: all,
# as PACKAGING.md's row says; a package that is needs a fixture of its own.
if grep -q -E '^Architecture:.*\ball\b' "$source/packaging/debian/control"; then
  echo "packaging/debian/control has an Architecture: all package, which test-build-all" \
    "builds: it needs a fixture" >&2
  failures=1
fi
((failures == 0)) || exit 1

if [[ -n $log ]]; then
  packaged=$(salsa_packaged "$source/packaging/debian/changelog")
  run=$(grep -o "^salsa-ci: [A-Za-z0-9 ()-]*: passed ($packaged[:)]" "$log" |
    sed 's/^salsa-ci: //; s/: passed (.*$//' || true)
else
  # The jobs that the table runs, which have files, as checked above.
  run=$(awk -F'|' '$4 != "-" { print $1 }' <<<"$salsa_jobs")
fi
run=$(sort -u <<<"$run")

# The control: the file with its first job that has a variable flipped.
IFS='|' read -r name suffix _ < <(grep -m 1 -E '^[^|]+\|[A-Z]' <<<"$salsa_jobs")
flipped=$(mktemp)
trap 'rm -f "$flipped"' EXIT
value=0
grep -qxF "$name" <<<"$run" && value=1
{ grep -v -E "^  SALSA_CI_(EN|DIS)ABLE_$suffix:" "$yml"
  echo "  SALSA_CI_DISABLE_$suffix: $value"; } >"$flipped"
if same_jobs "$flipped" 2>/dev/null; then
  echo "the comparison passed $yml with $name flipped (SALSA_CI_DISABLE_$suffix: $value)" >&2
  exit 1
fi
# And without the line that enables its first opt-in job, which Salsa CI's
# default then turns off.
IFS='|' read -r name suffix _ < <(grep -m 1 -E '^[^|]+\|[A-Z_0-9]+\|1\|' <<<"$salsa_jobs")
grep -v -E "^  SALSA_CI_(EN|DIS)ABLE_$suffix:" "$yml" >"$flipped"
if same_jobs "$flipped" 2>/dev/null; then
  echo "the comparison passed $yml without its setting for $name, off by default" >&2
  exit 1
fi

same_jobs "$yml"
echo "salsa-ci.yml enables the $(wc -l <<<"$run") jobs that CI runs${log:+ (in $log)}, one a line:"
sed 's/^/  /' <<<"$run"
