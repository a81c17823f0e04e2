#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `markdown_lines_test.sh SOURCE`: in every Markdown file of the source, no
# line of prose is longer than 100 characters and no table row longer than
# 200, so that a reader can scan them (and lintian, which reads them in the
# source package, does not flag them). Code blocks, and lines that hold a
# URL, which cannot be broken, are exempt. The check first proves itself on
# a file of its own, whose lines one past each limit must be found and
# whose lines at the limits, one of them of two-byte characters, must not.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `long_lines FOLDER`: a line for each line too long in FOLDER's Markdown.
long_lines() {
  find "$1" \( -name .git -o -name build \) -prune -o -name '*.md' -print0 |
    LC_ALL=C xargs -0 awk '
      FNR == 1 { code = 0 }
      /^ *```/ { code = !code; next }
      code || /:\/\// { next }
      # Characters, not bytes: the continuation bytes of UTF-8 are not counted.
      { text = $0; gsub(/[\200-\277]/, "", text); n = length(text) }
      /^ *\|/ { if (n > 200) print FILENAME ":" FNR ": a table row of " n " characters"; next }
      n > 100 { print FILENAME ":" FNR ": a line of " n " characters" }'
}

# `repeated TEXT N`: TEXT N times.
repeated() { printf "%.0s$1" $(seq "$2"); }
mkdir "$work/fixture"
{ repeated a 100; echo; repeated a 101; echo; repeated é 100; echo
  echo "|$(repeated b 199)"; echo "|$(repeated b 200)"
  echo '```'; repeated c 300; echo; echo '```'; } >"$work/fixture/lines.md"
expected="$work/fixture/lines.md:2: a line of 101 characters
$work/fixture/lines.md:5: a table row of 201 characters"
if [[ $(long_lines "$work/fixture") != "$expected" ]]; then
  printf 'the check finds in its own file:\n%s\n--- where it should find:\n%s\n' \
    "$(long_lines "$work/fixture")" "$expected" >&2
  exit 1
fi

too_long=$(long_lines "$1")
if [[ -n $too_long ]]; then
  printf '%s\n' "$too_long" >&2
  exit 1
fi
