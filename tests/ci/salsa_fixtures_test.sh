#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa_fixtures_test.sh`, as root: the fixture runner, salsa_fixtures.sh,
# fails a fixture that does not prove its jobs. Each fixture of
# tests/ci/salsa-runner-fixtures/ is such a one, run alone by the runner
# (`salsa_fixtures.sh --from FOLDER NAME`), beside the others; its line
# `Runner fails: REGEX` gives the runner's last line, which must name the
# fixture and why, and the runner must fail. Their jobs read the packaging
# repository alone, so no package is built.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/steps.sh
fixtures=tests/ci/salsa-runner-fixtures
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
jobs_dir=$work

# `job_runner_fails NAME`: the runner on the fixture NAME fails, its last
# line matching the fixture's REGEX.
job_runner_fails() {
  local name=$1 regex last status=0
  regex=$(sed -n 's/^Runner fails: //p' "$fixtures/$name.patch")
  [[ -n $regex ]] || { echo "salsa-fixtures-test: $name.patch has no Runner fails: line" >&2; return 1; }
  timeout 30m bash tests/ci/salsa_fixtures.sh --from "$fixtures" "$name" >"$work/$name.out" 2>&1 ||
    status=$?
  last=$(tail -n 1 "$work/$name.out")
  if ((status == 0)); then
    cat "$work/$name.out" >&2
    echo "salsa-fixtures-test: $name: the runner passed a fixture that it must fail" >&2
    return 1
  fi
  if ! grep -q -E -- "^salsa-fixtures: ($regex)" <<<"$last"; then
    cat "$work/$name.out" >&2
    echo "salsa-fixtures-test: $name: the runner failed (status $status), its last line not" \
      "/$regex/ but: $last" >&2
    return 1
  fi
  echo "salsa-fixtures-test: $name: the runner failed as it must: $last"
}

names=()
for patch in "$fixtures"/*.patch; do
  name=${patch##*/} name=${name%.patch}
  names+=("$name")
  start_job "$name" job_runner_fails "$name"
done
end_jobs
echo "salsa-fixtures-test: the runner failed each of its ${#names[@]} fixtures as it must:" \
  "${names[*]}"
