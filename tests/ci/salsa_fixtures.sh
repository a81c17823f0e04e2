#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_fixtures.sh [--from DIR] [FIXTURE...]`, as root: each job fails
# the defect it exists for, through the very command that judges the
# upload. A fixture, tests/ci/salsa-fixtures/NAME.patch (or DIR/NAME.patch),
# is the upload's packaging repository (tests/ci/upload_repo.sh) with one
# defect for each of some jobs, which lines `Fails: JOB: REGEX` above its
# diff name, each with the reason that it must give. `tests/ci/salsa.sh
# --repo FIXTURE JOB...` runs those jobs on it; each must end on
# `salsa-ci: JOB: failed: REASON`, REASON matching REGEX, and then this
# prints `salsa-ci: JOB: failed as it must: REASON`. A line `Not run: JOB:
# NEEDED` names a job that must end on `salsa-ci: JOB: not run: NEEDED
# failed`. Any other end fails the fixture, on a line that names it and
# why. Without a FIXTURE, every
# one. They run a few at a time, in images of unstable's tools made once
# for all of them (or in PROGRESSION_SUFFIX_SALSA_IMAGES, where set); each
# one's output stays in build/salsa-ci/fixtures/NAME.log.
# tests/ci/salsa_fixtures_test.sh holds this to fixtures that must fail it.
set -euo pipefail
fixtures=$(dirname "$0")/salsa-fixtures
if [[ ${1:-} == --from ]]; then
  fixtures=${2:?--from needs a folder}
  shift 2
fi
fixtures=$(cd "$fixtures" && pwd)
cd "$(dirname "$0")/../.."
source tests/ci/steps.sh
(($#)) || set -- $(cd "$fixtures" && ls -- *.patch | sed 's/\.patch$//')
out=$PWD/build/salsa-ci/fixtures
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
bash tests/ci/upload_repo.sh "$work/upload/progression-suffix" >/dev/null
export PROGRESSION_SUFFIX_SALSA_IMAGES=${PROGRESSION_SUFFIX_SALSA_IMAGES:-$work/images}

# `run_fixture NAME`: the fixture's repository, its jobs run on it, and the
# verdict: 0 where each job failed for its reason.
run_fixture() {
  local name=$1 patch=$fixtures/$1.patch repo=$work/$1/progression-suffix
  local log=$out/$1.log line job regex reason failed=0
  mkdir -p "$work/$name"
  cp -a "$work/upload/." "$work/$name/"
  git -C "$repo" apply --whitespace=nowarn "$patch" && git -C "$repo" add -A &&
    git -C "$repo" -c user.name=CI -c user.email=ci@example.invalid commit -q -m "$name" ||
    { echo "salsa-fixtures: $name.patch does not apply to the upload" >&2; return 1; }
  local jobs=() needed
  while IFS= read -r line; do
    jobs+=("${line%%: *}")
  done < <(sed -n 's/^Fails: //p; s/^Not run: //p' "$patch")
  ((${#jobs[@]})) || { echo "salsa-fixtures: $name.patch names no job" >&2; return 1; }
  bash tests/ci/salsa.sh --repo "$repo" "${jobs[@]}" >"$log" 2>&1 || true
  while IFS= read -r line; do
    job=${line%%: *} regex=${line#*: }
    reason=$(grep -F "salsa-ci: $job: failed: " "$log" | tail -n 1 |
      sed -E "s/^salsa-ci: [^:]+: failed: //; s/ \(logs: [^)]*\)$//" || true)
    if [[ -z $reason ]]; then
      grep -F "salsa-ci: $job: " "$log" >&2 || true
      echo "salsa-fixtures: $name: $job did not fail (log: $log)" >&2
      failed=1
    elif ! grep -q -E -- "$regex" <<<"$reason"; then
      echo "salsa-fixtures: $name: $job failed for another reason than /$regex/: $reason" \
        "(log: $log)" >&2
      failed=1
    else
      echo "salsa-ci: $job: failed as it must: $reason"
    fi
  done < <(sed -n 's/^Fails: //p' "$patch")
  while IFS= read -r line; do
    job=${line%%: *} needed=${line#*: }
    if grep -q -F -x "salsa-ci: $job: not run: $needed failed" "$log"; then
      echo "salsa-ci: $job: not run, as it must be: $needed failed"
    else
      grep -F "salsa-ci: $job: " "$log" >&2 || true
      echo "salsa-fixtures: $name: $job was not stopped by the failure of $needed (log: $log)" >&2
      failed=1
    fi
  done < <(sed -n 's/^Not run: //p' "$patch")
  return "$failed"
}

# A few at a time: each builds the package in roots of its own.
jobs_dir=$work jobs_at_once=$(($(nproc) / 4 > 0 ? $(nproc) / 4 : 1))
for name; do
  [[ -f $fixtures/$name.patch ]] || { echo "salsa-fixtures: no fixture $name" >&2; exit 2; }
done
for name; do
  start_job "$name" run_fixture "$name"
done
end_jobs
