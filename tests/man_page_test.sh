#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `man_page_test.sh PAGE`: the man page as built, PAGE, holds nothing left to
# fill in (`@NAME@`) and renders with no warning from groff, nor from
# mandoc's lint down to its style level. mandoc is optional: where it is
# missing only groff checks, unless PROGRESSION_SUFFIX_REQUIRE_TOOLS asks for
# every tool. The check is first seen to fail the page with a name left
# unfilled, and, where mandoc runs, with a trailing space.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools groff
page=$1
lint=true
if ! command -v mandoc >/dev/null; then
  if [[ -n ${PROGRESSION_SUFFIX_REQUIRE_TOOLS:-} ]]; then
    echo "needs mandoc, not found on PATH" >&2
    exit 1
  fi
  echo "mandoc not found on PATH: checked with groff alone" >&2
  lint=false
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `page_faults PAGE`: what is wrong with PAGE, or nothing.
page_faults() {
  grep -n -o '@[A-Za-z_]*@' "$1" | sed 's/^/left to fill in: line /' || true
  groff -man -ww -z "$1" 2>&1
  if $lint; then
    mandoc -T lint -W style "$1" 2>&1 || true
  fi
}

# `must_fault NAME SED`: the page, changed by SED, has a fault.
must_fault() {
  sed "$2" "$page" >"$work/$1.1"
  if [[ -z $(page_faults "$work/$1.1") ]]; then
    echo "the check passed the page with $1" >&2
    exit 1
  fi
}
must_fault unfilled-name '0,/^\.TH /s/"progression-suffix [^"]*"/"progression-suffix @VERSION@"/'
! $lint || must_fault trailing-space '0,/^\.SH NAME$/s//& /'

faults=$(page_faults "$page")
if [[ -n $faults ]]; then
  printf '%s\n' "$faults" >&2
  exit 1
fi
echo "${page##*/}: no fault$($lint && echo ', nor from mandoc -W style')"
