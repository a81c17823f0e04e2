#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `page_fault_test.sh FILTER`: counts the page faults that the filter takes
# on one case of a million values, through perf's software event, which
# gives nearly the same count on every run, however busy the machine is.
# The store of those values spans 1954 pages of 4 KiB. Mapped a page at a
# time, as the values arrive, it costs a fault for each, more than 1954 in
# all; mapped in bulk as the store grows, a few hundred, most of them the
# process's own start (the loader, the libraries, the stack). The bound sits
# between the two, with room on both sides for another build's start; the
# counts measured are in bench/README.md.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools perf seq
filter=$1
bound=1000
values=1000000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{ echo "$values"; seq "$values"; } >"$work/case.txt"
# perf ends with the filter's status, or with its own where it cannot count
# (perf_event_paranoid, say), and then writes no count.
status=0
perf stat -x, -e page-faults -o "$work/stat.csv" "$filter" <"$work/case.txt" \
  >"$work/answer.txt" 2>"$work/stderr.txt" || status=$?
# A line of the CSV: the count, its unit (empty), the event's name, ...
faults=$(awk -F, '$3 ~ /^page-faults/ { print $1 }' "$work/stat.csv" 2>/dev/null || true)
if [[ ! $faults =~ ^[0-9]+$ ]]; then
  skip_test "perf cannot count page faults here: $(cat "$work/stderr.txt") ${faults}"
fi
((status == 0)) && [[ ! -s $work/stderr.txt ]]
echo 1 | cmp - "$work/answer.txt"
echo "$faults page faults on one case of $values values (bound $bound)"
if ((faults > bound)); then
  echo "over the bound: the store's pages are mapped one fault at a time" >&2
  exit 1
fi
