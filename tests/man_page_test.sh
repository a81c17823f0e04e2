#!/usr/bin/env bash
# The man page must render with no warning from groff, nor from mandoc's
# lint where mandoc is installed.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools groff man
page=$1
warnings=$(groff -man -ww -z "$page" 2>&1)
if command -v mandoc >/dev/null; then
  warnings+=$(mandoc -T lint "$page" 2>&1 || true)
fi
man -l "$page" >/dev/null
if [[ -n $warnings ]]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
