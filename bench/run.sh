#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds Release, writes the workloads once, then times the filter beside its
# rulers (the bare extraction loop and `wc -w`; on the huge workload also the
# extraction into a store mapped in bulk) in alternation and prints a
# Markdown table of medians, with ratios taken round by round. RUNS sets
# the rounds (default 5); DIVISOR shrinks the workloads (default 1: about
# 130 MB each).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${RUNS:-5}
divisor=${DIVISOR:-1}
build=build/bench

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
source bench/workloads.sh

declare -A values=([mixed]=10000000 [tiny]=6000000 [short]=20000000 [huge]=10000000)
shapes=(mixed tiny short huge)
for shape in "${shapes[@]}"; do
  workload "$shape" "$divisor" >/dev/null
done

# Prints "seconds peak_kib" for one run of a command reading $1.
measure() {
  local input=$1
  shift
  /usr/bin/time -f '%e %M' -o "$build/time.txt" "$@" <"$input" >/dev/null
  cat "$build/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median over the rounds of one program's time divided by another's in
# the same round: paired like this, a slow spell of the machine slows both
# sides of a ratio and not only one side of a median.
paired_ratio() {
  paste <(printf '%s' "${seconds[$1]}") <(printf '%s' "${seconds[$2]}") |
    awk '{ print ($1 > 0 ? $1 : 0.001) / ($2 > 0 ? $2 : 0.001) }' | median
}

declare -A command=([filter]="$build/progression-suffix" [ceiling]="$build/bench/extraction_ceiling"
  [wc]="wc -w" [populated]="$build/bench/extraction_ceiling populated")

printf '| workload | MB | program | median s | MB/s | M values/s | peak RSS MiB | / ceiling | / wc -w | / populated |\n'
printf '|---|---:|---|---:|---:|---:|---:|---:|---:|---:|\n'
for shape in "${shapes[@]}"; do
  file=$(workload "$shape" "$divisor")
  # The populated ruler trusts the count, which only the huge workload's
  # single case makes worth it.
  programs=(filter ceiling wc)
  [[ $shape == huge ]] && programs+=(populated)
  bytes=$(stat -c %s "$file")
  declare -A seconds=() peak=()
  for ((round = 0; round < runs; ++round)); do
    for program in "${programs[@]}"; do
      # shellcheck disable=SC2086 # the command is words on purpose
      read -r s kib < <(measure "$file" ${command[$program]})
      seconds[$program]+="$s"$'\n'
      peak[$program]+="$kib"$'\n'
    done
  done
  for program in "${programs[@]}"; do
    s=$(printf '%s' "${seconds[$program]}" | median)
    rss=$(printf '%s' "${peak[$program]}" | sort -n | tail -n 1)
    awk -v shape="$shape" -v program="$program" -v bytes="$bytes" -v n="$((values[$shape] / divisor))" \
      -v s="$s" -v rss="$rss" -v ceiling="$(paired_ratio "$program" ceiling)" \
      -v wc="$(paired_ratio "$program" wc)" \
      -v populated="$([[ -v 'seconds[populated]' ]] && paired_ratio "$program" populated)" 'BEGIN {
        t = s > 0 ? s : 0.001
        printf "| %s | %.1f | %s | %.2f | %.0f | %.1f | %.1f | %.2f | %.2f | %s |\n", shape, bytes / 1e6,
          program, s, bytes / 1e6 / t, n / 1e6 / t, rss / 1024, ceiling, wc,
          populated == "" ? "" : sprintf("%.3f", populated)
      }'
  done
  unset seconds peak
done

echo
printf '| search benchmark | values | time per step, ns | ruler (sum) per value, ns | / ruler |\n'
printf '|---|---:|---:|---:|---:|\n'
"$build/bench/search_bench" --benchmark_min_time="${MIN_TIME:-0.2}" --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"(whole_progression|sum_ruler|early_break)\// {
      gsub(/"/, "", $1); split($1, part, "/"); ns[part[1], part[2]] = $3; sizes[part[2]] = 1
    }
    END {
      for (n in sizes) if (("whole_progression", n) in ns)
        printf "| whole progression | %d | %.3f | %.3f | %.2f |\n", n, ns["whole_progression", n] / (n - 1),
          ns["sum_ruler", n] / (n - 1), ns["whole_progression", n] / ns["sum_ruler", n]
      for (n in sizes) if (("early_break", n) in ns)
        printf "| early break (one step) | %d | %.3f | | |\n", n, ns["early_break", n]
    }' | sort -t'|' -k2,2 -k3,3n
