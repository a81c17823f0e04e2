#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `harness_test.sh FILTER_TEST`: the end-to-end tests against a filter that
# exits at once without reading its input, and against one that cannot
# start. Each time the harness must run every test and end with status 1
# and its summary, not with a signal halfway through.
set -euo pipefail
filter_test=$1
for binary in "$(type -P true)" /nonexistent/progression-suffix; do
  status=0
  output=$(PROGRESSION_SUFFIX_BINARY=$binary "$filter_test" 2>&1) || status=$?
  started=$(sed -n 's/^\[==========\] Running \([0-9]*\) tests\? from .*/\1/p' <<<"$output")
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' <<<"$output")
  if ((status != 1)) || [[ -z $started || $ran != "$started" ]]; then
    printf 'with %s: status %s, %s of %s tests ran; the end of its output:\n%s\n' "$binary" \
      "$status" "${ran:-no summary, so not all}" "${started:-?}" "$(tail -n 5 <<<"$output")" >&2
    exit 1
  fi
done
