# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by .ci/run: how it runs its steps. Each prints its duration and
# its processor time (user and system, its processes' and theirs'), which
# tells what the step costs on a machine of fewer cores. Sourced as well by
# the scripts that run jobs beside each other, for start_job and end_jobs.
# tests/ci/steps_test.sh tests them all.

# `cpu_seconds FILE`: the processor time that /usr/bin/time wrote to FILE
# with -f '%U %S', in whole seconds.
cpu_seconds() {
  awk 'NF == 2 { printf "%d", $1 + $2 + 0.5 }' "$1"
}

# `step COMMAND...` runs one step; its failure is the caller's.
step() {
  local start=$SECONDS cpu status=0 processor
  cpu=$(mktemp)
  /usr/bin/time -o "$cpu" -f '%U %S' "$@" || status=$?
  processor=$(cpu_seconds "$cpu")
  rm -f "$cpu"
  ((status == 0)) || return "$status"
  echo "=== $((SECONDS - start)) s, processor $processor s: $*"
}

# `wait_for_room [LIMIT]`: waits until fewer of this shell's background
# jobs run than LIMIT, by default the machine's processors (two, if it has
# one).
wait_for_room() {
  local limit=${1:-}
  if [[ -z $limit ]]; then
    limit=$(nproc)
    ((limit >= 2)) || limit=2
  fi
  while (($(jobs -rp | wc -l) >= limit)); do
    wait -n || true
  done
}

# `parallel_steps COMMAND...` runs each shell COMMAND as a step, in their
# order, as many at once as wait_for_room allows, each with an apt cache of
# its own for the roots it makes (PROGRESSION_SUFFIX_APT_CACHE); prints
# their output in their order once all have ended, and fails if any failed.
parallel_steps() {
  local logs command index=0 failed=0 status seconds processor commands=("$@")
  logs=$(mktemp -d)
  # Ended from outside, as .ci/run ends them when a step beside them fails,
  # the steps end too, and what each printed so far shows.
  # shellcheck disable=SC2064 # the folder and the commands, as they are now
  trap "parallel_steps_ended '$logs' \"\${commands[@]}\"" TERM
  for command; do
    wait_for_room
    mkdir -p "$logs/$index/cache"
    (
      start=$SECONDS status=0
      PROGRESSION_SUFFIX_APT_CACHE=$logs/$index/cache /usr/bin/time -o "$logs/$index/cpu" \
        -f '%U %S' bash -c "$command" >"$logs/$index/log" 2>&1 || status=$?
      echo "$status $((SECONDS - start)) $(cpu_seconds "$logs/$index/cpu")" \
        >"$logs/$index/result"
    ) &
    index=$((index + 1))
  done
  wait
  index=0
  for command; do
    cat "$logs/$index/log"
    read -r status seconds processor <"$logs/$index/result"
    echo "=== $seconds s, processor $processor s: $command"
    if ((status != 0)); then
      echo "=== failed, status $status: $command"
      failed=1
    fi
    index=$((index + 1))
  done
  rm -rf "$logs"
  trap - TERM
  return "$failed"
}

# `parallel_steps_ended LOGS COMMAND...`: parallel_steps' end when it is
# ended: its steps ended, the output of each so far, and status 143.
parallel_steps_ended() {
  local logs=$1 index=0 command
  kill $(jobs -p) 2>/dev/null || true
  wait || true
  for command in "${@:2}"; do
    if [[ -f $logs/$index/log ]]; then
      cat "$logs/$index/log"
      echo "=== ended unfinished: $command"
    fi
    index=$((index + 1))
  done
  rm -rf "$logs"
  exit 143
}

# A script's jobs, beside each other and beside the script's own work, each
# with an apt cache of its own: `start_job NAME [COMMAND...]` starts
# COMMAND, by default the function job_NAME, once wait_for_room allows (at
# most jobs_at_once at once, where that is set), its output and status
# kept in the folder jobs_dir, and `end_jobs` waits for all that were
# started, then prints the output of each in turn, failing if any failed.
# Each status is kept in a file, not left to `wait PID`: a shell forgets a
# finished job's status once a process of its own takes the job's number.
started_jobs=()
start_job() {
  local name=$1
  shift
  (($#)) || set -- "job_$name"
  wait_for_room "${jobs_at_once:-}"
  mkdir "$jobs_dir/cache-$name"
  [[ -z ${PROGRESSION_SUFFIX_APT_CACHE:-} ]] ||
    cp -al "$PROGRESSION_SUFFIX_APT_CACHE/." "$jobs_dir/cache-$name/"
  # Not `job || status=$?`: a function run on the left of || runs with
  # errexit off, and a failing command in it would not end it.
  (
    set +e
    (set -e; PROGRESSION_SUFFIX_APT_CACHE=$jobs_dir/cache-$name "$@") \
      >"$jobs_dir/job-$name.log" 2>&1
    echo "$?" >"$jobs_dir/job-$name.status"
  ) &
  started_jobs+=("$name")
}

end_jobs() {
  local job failed=0
  wait
  # A failed job is named above its output, whose last line stays last.
  for job in "${started_jobs[@]}"; do
    [[ $(cat "$jobs_dir/job-$job.status") == 0 ]] || { echo "the $job job failed:" >&2; failed=1; }
    cat "$jobs_dir/job-$job.log"
  done
  started_jobs=()
  return "$failed"
}
