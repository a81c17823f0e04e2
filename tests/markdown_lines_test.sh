#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `markdown_lines_test.sh SOURCE`: in every Markdown file of the source, no
# line of prose is longer than 100 characters and no table row longer than
# 200, so that a reader can scan them (and lintian, which reads them in the
# source package, does not flag them). Code blocks, and lines that hold a
# URL, which cannot be broken, are exempt.
set -euo pipefail
too_long=$(find "$1" \( -name .git -o -name build \) -prune -o -name '*.md' -print0 |
  LC_ALL=C xargs -0 awk '
    FNR == 1 { code = 0 }
    /^ *```/ { code = !code; next }
    code || /:\/\// { next }
    # Characters, not bytes: the continuation bytes of UTF-8 are not counted.
    { text = $0; gsub(/[\200-\277]/, "", text); n = length(text) }
    /^ *\|/ { if (n > 200) print FILENAME ":" FNR ": a table row of " n " characters"; next }
    n > 100 { print FILENAME ":" FNR ": a line of " n " characters" }')
if [[ -n $too_long ]]; then
  printf '%s\n' "$too_long" >&2
  exit 1
fi
