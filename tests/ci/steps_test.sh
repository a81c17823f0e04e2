#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `steps_test.sh`: CI's own machinery, tests/ci/steps.sh, does what its
# steps and jobs rely on: a failing step fails; wherever failing parallel
# steps or jobs are among passing ones, the run fails, names each, and
# shows every one's output; no more run at once than there are
# processors; parallel steps ended from outside show what they printed; a
# job whose failing command is not its last fails there; no more jobs run
# at once than jobs_at_once.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/steps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fault() {
  echo "steps.sh: $1" >&2
  failed=1
}

step true >/dev/null || fault "a step that passes failed"
step bash -c 'exit 3' >/dev/null 2>&1 && fault "a step that fails passed"

# Which steps fail, one a row (F fails, P passes): first, in the middle,
# last, and two. parallel_steps and jobs must each fail, name every step
# that failed and it alone, and show the output of every step.
failing_cases=('F P P' 'P F P' 'P P F' 'F P F')
# `step_command N F|P`: a step that prints its number and fails or passes.
step_command() {
  local status=0
  [[ $2 == F ]] && status=3
  echo "echo output of step $1; exit $status"
}
for case in "${failing_cases[@]}"; do
  read -r -a kinds <<<"$case"
  commands=()
  for index in "${!kinds[@]}"; do commands+=("$(step_command "$index" "${kinds[index]}")"); done
  if parallel_steps "${commands[@]}" >"$work/parallel.log" 2>&1; then
    fault "parallel steps $case passed"
  fi
  for index in "${!kinds[@]}"; do
    grep -q "^output of step $index\$" "$work/parallel.log" ||
      fault "parallel steps $case: step $index's output is not shown"
    if [[ ${kinds[index]} == F ]]; then
      grep -q -F -x "=== failed, status 3: ${commands[index]}" "$work/parallel.log" ||
        fault "parallel steps $case: failing step $index is not named with its status"
    elif grep -q -F -x "=== failed, status 3: ${commands[index]}" "$work/parallel.log"; then
      fault "parallel steps $case: passing step $index is named as failed"
    fi
  done
  jobs_dir=$(mktemp -d -p "$work")
  for index in "${!kinds[@]}"; do
    start_job "step$index" bash -c "${commands[index]}"
  done
  end_jobs >"$work/jobs.log" 2>&1 && fault "jobs $case passed"
  for index in "${!kinds[@]}"; do
    grep -q "^output of step $index\$" "$work/jobs.log" ||
      fault "jobs $case: job $index's output is not shown"
    if [[ ${kinds[index]} == F ]]; then
      grep -q -x "the step$index job failed:" "$work/jobs.log" ||
        fault "jobs $case: failing job $index is not named"
    elif grep -q -x "the step$index job failed:" "$work/jobs.log"; then
      fault "jobs $case: passing job $index is named as failed"
    fi
  done
done
parallel_steps 'true' 'true' >/dev/null 2>&1 || fault "parallel steps that all pass failed"

# nproc takes the count of processors from OMP_NUM_THREADS: two, with more
# steps than that, each long enough that without the limit all would run
# at once.
mkdir "$work/running"
at_once='touch "$running/$$"; ls "$running" | wc -l >>"$counts"; sleep 0.5; rm "$running/$$"'
OMP_NUM_THREADS=2 running=$work/running counts=$work/counts \
  parallel_steps "$at_once" "$at_once" "$at_once" "$at_once" "$at_once" >/dev/null
most=$(sort -n "$work/counts" | tail -n 1)
(($(wc -l <"$work/counts") == 5)) || fault "not every parallel step ran"
((most <= 2)) || fault "$most parallel steps ran at once on 2 processors"

# Ended from outside, as .ci/run ends its clean-root steps when a step
# beside them fails, parallel steps end and show what each printed so far.
setsid bash -c 'source tests/ci/steps.sh && parallel_steps "$@"' parallel_steps \
  "echo printed before the end; touch '$work/started'; sleep 60" >"$work/ended.log" 2>&1 &
ended=$!
for _ in $(seq 100); do [[ -e $work/started ]] && break; sleep 0.1; done
[[ -e $work/started ]] || fault "the parallel step to end did not start"
kill -- -"$ended"
wait "$ended" && fault "parallel steps that were ended passed"
grep -q '^printed before the end$' "$work/ended.log" ||
  fault "ended parallel steps do not show what their steps printed"
grep -q '^=== ended unfinished: ' "$work/ended.log" || fault "an ended parallel step is not named"

jobs_dir=$work
job_fails_early() {
  false
  echo "ran on after its failing command"
}
job_passes() { echo "the passing job's output"; }
start_job fails_early
start_job passes
start_job command echo "a command's output"
end_jobs >"$work/jobs.log" 2>&1 && fault "jobs passed though one failed before its last command"
grep -q 'ran on after its failing command' "$work/jobs.log" &&
  fault "a job ran on after a failing command"
grep -q "^the passing job's output$" "$work/jobs.log" || fault "a job's output is not shown"
grep -q "^a command's output$" "$work/jobs.log" || fault "a job's command did not run"
grep -q '^the fails_early job failed:$' "$work/jobs.log" || fault "the failing job is not named"
# jobs_at_once bounds them, as the count of processors bounds steps.
rm -f "$work/counts"
job_counted() { running=$work/running counts=$work/counts bash -c "$at_once"; }
jobs_at_once=1
for job in 1 2 3; do start_job "counted$job" job_counted; done
end_jobs >/dev/null || fault "counted jobs failed"
unset jobs_at_once
(($(wc -l <"$work/counts") == 3)) || fault "not every counted job ran"
(($(sort -n "$work/counts" | tail -n 1) == 1)) || fault "jobs ran beside each other at 1 at once"

((failed == 0)) || exit 1
echo "steps.sh: steps fail as they must; parallel steps and jobs fail, naming each failed one," \
  "where these fail (F) among passing ones (P): ${failing_cases[*]/%/,} and at most 2 run at once on 2"
