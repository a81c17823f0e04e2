#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The speed gate: counts the instructions of the Release filter and of its
# rulers on the same small inputs under cachegrind (no cache simulation),
# which gives the same count on every run however busy the machine is, and
# fails when a ratio passes its bound. It cannot see time spent in the
# kernel (a write per line, page faults), nor cache misses.
#
#
# Each bound sits between the ratio that the filter gives and the ratios of
# the faults planted to prove the gate, as bench/README.md records them:
#   mixed input / the bare extraction ceiling: reading that goes through C
#     stdio, or that flushes std::cout before each read;
#   short cases / the ceiling that also writes one "%d\n" line per case:
#     standard output line-buffered, or every case on the heap;
#   boundary cases, of 10 to 20 values, on both sides of the largest case
#   held without the heap / the same ruler: one value less held without the
#     heap, or a first heap block of one value. The counts do not vary from
#     run to run, so the bound can sit close between the two.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
source bench/workloads.sh

# Prints the instructions that `command...` executes reading file $1.
instructions() {
  local input=$1
  shift
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$@" \
    <"$input" 2>&1 >/dev/null | awk '/I +refs:/ { gsub(",", "", $NF); print $NF }'
}

need() {
  command -v "$1" >/dev/null || { echo "the gate needs $1" >&2; exit 1; }
}
need valgrind

filter=build/bench/progression-suffix
ruler=build/bench/bench/extraction_ceiling
failed=0
printf '| input | filter instructions | ruler | ruler instructions | ratio | bound |\n'
printf '|---|---:|---|---:|---:|---:|\n'
while read -r shape ruler_mode bound; do
  input=$(workload "$shape" 50)
  mine=$(instructions "$input" "$filter")
  if [[ $ruler_mode == lines ]]; then
    theirs=$(instructions "$input" "$ruler" lines)
    label="extraction and a line per case"
  else
    theirs=$(instructions "$input" "$ruler")
    label="extraction"
  fi
  if [[ -z $mine || -z $theirs ]]; then
    echo "cachegrind gave no count on $shape input" >&2
    exit 1
  fi
  read -r ratio verdict < <(awk -v a="$mine" -v b="$theirs" -v bound="$bound" \
    'BEGIN { r = a / b; printf "%.4f %s\n", r, (r <= bound ? "ok" : "over") }')
  printf '| %s | %s | %s | %s | %s | %s |\n' "$shape" "$mine" "$label" "$theirs" "$ratio" "$bound"
  if [[ $verdict != ok ]]; then
    echo "over the bound: the filter runs $ratio times the ruler's instructions on $shape input" >&2
    failed=1
  fi
done <<'GATES'
mixed bare 1.03
short lines 1.00
boundary lines 1.0115
GATES
exit "$failed"
