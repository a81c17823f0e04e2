#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The man page as built must render with no warning from groff, nor from
# mandoc's lint. mandoc is optional: where it is missing only groff checks,
# unless PROGRESSION_SUFFIX_REQUIRE_TOOLS asks for every tool.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools groff
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
if command -v mandoc >/dev/null; then
  warnings+=$(mandoc -T lint "$page" 2>&1 || true)
elif [[ -n ${PROGRESSION_SUFFIX_REQUIRE_TOOLS:-} ]]; then
  echo "needs mandoc, not found on PATH" >&2
  exit 1
else
  echo "mandoc not found on PATH: checked with groff alone" >&2
fi
if [[ -n $warnings ]]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
