#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_ci_test.sh SOURCE_DIR [LOG]`: the jobs that
# packaging/debian/salsa-ci.yml leaves Salsa CI to run are the jobs that CI
# runs, each under Salsa CI's name: the name on a "salsa-ci: JOB: passed"
# line of .ci/run or of a script in tests/ci/ that it runs, or, with
# LOG, the output of a run of .ci/run's steps, a line of LOG. A job enabled
# there and not run here, or run here and disabled there, fails the test.
# The comparison is first seen to fail the file with one job flipped, and
# without the setting that enables an opt-in job.
set -euo pipefail
source=$1 log=${2:-}
yml=$source/packaging/debian/salsa-ci.yml

source "$(dirname "${BASH_SOURCE[0]}")/ci/salsa_jobs.sh"
# A job that the file allows to fail (`allow_failure: true`) gates nothing,
# and CI need not run it.

# `setting YML VARIABLE`: the value YML gives VARIABLE, or nothing.
setting() {
  sed -n "s/^  $2: *\([^ #]*\).*/\1/p" "$1"
}
# `is_true VALUE`: VALUE is one that Salsa CI's rules take for true.
is_true() {
  [[ $1 =~ ^(1|yes|true)$ ]]
}
# `allowed_to_fail YML JOB`: YML sets `allow_failure: true` on JOB.
allowed_to_fail() {
  awk -v job="$2:" '/^[^ #]/ { in_job = ($0 == job) }
    in_job && /^  allow_failure: *true *$/ { found = 1 } END { exit !found }' "$1"
}

# `enabled_jobs YML`: the jobs that YML leaves to gate, one a line, sorted.
enabled_jobs() {
  local name suffix disabled on value
  while IFS='|' read -r name suffix disabled _; do
    [[ -n $disabled ]] || continue
    on=true
    if [[ -n $suffix ]] && ! is_true "$(setting "$1" "SALSA_CI_ENABLE_$suffix")"; then
      value=$(setting "$1" "SALSA_CI_DISABLE_$suffix")
      ! is_true "${value:-$disabled}" || on=false
    fi
    [[ $name != test-uscan || -e ${yml%/*}/watch ]] || on=false
    # Salsa CI's autopkgtest i386 tests build i386's package.
    if [[ $name == 'autopkgtest i386' ]] &&
        is_true "$(setting "$1" SALSA_CI_DISABLE_BUILD_PACKAGE_I386)"; then
      on=false
    fi
    ! allowed_to_fail "$1" "$name" || on=false
    ! $on || echo "$name"
  done <<<"$salsa_jobs" | sort -u
}

# `same_jobs YML`: the jobs that YML enables are those that CI ran ($run);
# or it says how they differ, and fails. The controls below and the
# verdict call it alike.
same_jobs() {
  local enabled
  enabled=$(enabled_jobs "$1")
  [[ $enabled == "$run" ]] && return 0
  echo "the jobs that $1 enables and the jobs that CI runs differ:" >&2
  diff <(echo "$enabled") <(echo "$run") |
    sed -n 's/^< /  enabled, not run: /p; s/^> /  run, not enabled: /p' >&2
  return 1
}

# Every variable of the file that turns a job on or off must be one of the
# table's, so that a misspelt one cannot pass for a setting.
while read -r variable; do
  if ! grep -q "|${variable#SALSA_CI_*ABLE_}|" <<<"$salsa_jobs"; then
    echo "$yml sets $variable, which names no job of Salsa CI's here" >&2
    exit 1
  fi
done < <(sed -n 's/^  \(SALSA_CI_\(DISABLE\|ENABLE\)_[A-Z0-9_]*\):.*/\1/p' "$yml")

passed='salsa-ci: [a-z0-9 ()-]*: passed'
if [[ -n $log ]]; then
  run=$(grep -o "^$passed" "$log" || true)
else
  # The scripts that .ci/run runs, and those that they run in turn.
  scripts=(.ci/run) count=0
  while ((${#scripts[@]} != count)); do
    count=${#scripts[@]}
    mapfile -t scripts < <(cd "$source" && { printf '%s\n' "${scripts[@]}"
      grep -h -v '^ *#' "${scripts[@]}" | grep -o 'tests/ci/[a-z0-9_]*\.sh'; } | sort -u)
  done
  run=$(cd "$source" && grep -h -o "$passed" "${scripts[@]}")
fi
run=$(sed 's/^salsa-ci: //; s/: passed$//' <<<"$run" | sort -u)
enabled=$(enabled_jobs "$yml")

# The control: the file with its first job that has a variable flipped.
IFS='|' read -r name suffix disabled _ < <(grep -m 1 -E '\|[A-Z]' <<<"$salsa_jobs")
flipped=$(mktemp)
trap 'rm -f "$flipped"' EXIT
value=0
grep -qx "$name" <<<"$enabled" && value=1
{ grep -v -E "^  SALSA_CI_(EN|DIS)ABLE_$suffix:" "$yml"
  echo "  SALSA_CI_DISABLE_$suffix: $value"; } >"$flipped"
if same_jobs "$flipped" 2>/dev/null; then
  echo "the comparison passed $yml with $name flipped (SALSA_CI_DISABLE_$suffix: $value)" >&2
  exit 1
fi
# And without the line that enables its first opt-in job, which Salsa CI's
# default then turns off.
IFS='|' read -r name suffix disabled _ < <(grep -m 1 -E '\|[A-Z_0-9]+\|1\|' <<<"$salsa_jobs")
grep -v -E "^  SALSA_CI_(EN|DIS)ABLE_$suffix:" "$yml" >"$flipped"
if same_jobs "$flipped" 2>/dev/null; then
  echo "the comparison passed $yml without its setting for $name, off by default" >&2
  exit 1
fi

same_jobs "$yml"
echo "salsa-ci.yml enables the $(wc -l <<<"$enabled") jobs that CI runs${log:+ (in $log)}:" \
  $enabled
