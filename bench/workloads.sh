# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts, after the `bench` preset is built.
# `workload SHAPE DIVISOR` prints the path of that workload under
# build/bench/workloads/, writing it first if it is not there. It is
# written under a temporary name and renamed only when complete, so that an
# interrupted or failed run leaves no workload to reuse.
workload() {
  local shape=$1 divisor=$2 data=build/bench/workloads
  local file=$data/$shape-$divisor.txt
  mkdir -p "$data"
  if [[ ! -f $file ]]; then
    build/bench/bench/generate_workload "$shape" "$divisor" >"$file.partial"
    mv "$file.partial" "$file"
  fi
  printf '%s\n' "$file"
}
