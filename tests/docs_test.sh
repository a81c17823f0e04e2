#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `docs_test.sh BIN_DIR SOURCE_DIR BUILD_DIR VERSION`: runs every shell example of
# the README (each `$ ` line of its console blocks) and of the man page (its
# .EX blocks), with the built filter first on PATH, from a folder that holds
# the examples/ of the source, and fails when one prints anything other
# than the lines shown under it. In the man page, lines in bold are typed
# input: they are the command's standard input, and not part of its output.
# It also runs the README's `man -l` command on the page built in
# BUILD_DIR, which must show VERSION and nothing left to fill in (`@NAME@`);
# that check is first seen to fail a page of another version.
set -euo pipefail
bin=$(cd "$1" && pwd) source=$(cd "$2" && pwd) build=$(cd "$3" && pwd) version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$source/examples" "$work/examples"

# Both parsers print one tagged line per line of an example: C for the
# command, I for typed input, O for expected output, and E at a block's end.
markdown_examples() {
  awk '/^```console$/ { inside = 1; next }
    inside && /^```$/ { inside = 0; print "E"; next }
    inside && /^\$ / { print "C" substr($0, 3); next }
    inside { print "O" $0 }' "$1"
}

man_examples() {
  awk '/^\.EX$/ { inside = 1; next }
    /^\.EE$/ { inside = 0; print "E"; next }
    inside {
      line = $0
      typed = line ~ /^\\fB/
      gsub(/\\f[BRIP]/, "", line)
      gsub(/\\-/, "-", line)
      gsub(/\\\(ha/, "^", line)
      gsub(/\\e/, "\\", line)
      if (line ~ /^\$ /) print "C" substr(line, 3)
      else print (typed ? "I" : "O") line
    }' "$1"
}

failed=0
run_examples() {
  local doc=$1 command="" input="" expected="" ran=0 tag text
  check() {
    [[ -z $command ]] && return 0
    local actual
    actual=$(cd "$work" && printf '%s' "$input" | PATH="$bin:$PATH" bash -c "$command" 2>&1) || true
    if [[ $actual != "$expected" ]]; then
      printf '%s: $ %s\n--- shown:\n%s\n--- printed:\n%s\n' "$doc" "$command" "$expected" \
        "$actual" >&2
      failed=1
    fi
    ran=$((ran + 1))
    command="" input="" expected=""
  }
  while IFS= read -r line; do
    tag=${line:0:1} text=${line:1}
    case $tag in
      C) check; command=$text ;;
      I) input+=$text$'\n' ;;
      O) expected+=${expected:+$'\n'}$text ;;
      E) check ;;
    esac
  done
  echo "$doc: $ran examples run"
  if ((ran == 0)); then
    echo "$doc: no example found" >&2
    failed=1
  fi
}

run_examples README.md < <(markdown_examples "$source/README.md")
run_examples man/progression-suffix.1 < <(man_examples "$source/man/progression-suffix.1")

# `man_reading BUILD VERSION`: the README's `man -l` command, run in BUILD,
# shows VERSION. The README names the page of a build folder; this build's
# is the same. man-db's sandbox deadlocks under some preloaded libraries
# (libfaketime), so it is turned off, and the run has a limit.
man_reading() {
  local build=$1 version=$2 command page rendered
  command=$(grep -o 'man -l build/[a-z0-9-]*/man/progression-suffix\.1' "$source/README.md" |
    head -n 1)
  if [[ -z $command ]]; then
    echo "README.md: no \`man -l\` command for the page of a build folder" >&2
    return 1
  fi
  page=${command#man -l build/*/}
  if ! command -v man >/dev/null; then
    [[ -n ${PROGRESSION_SUFFIX_REQUIRE_TOOLS:-} ]] || {
      echo "man not found on PATH: README.md's \`$command\` not run" >&2
      return 0
    }
    echo "needs man, not found on PATH" >&2
    return 1
  fi
  rendered=$(cd "$build" && MAN_DISABLE_SECCOMP=1 timeout 60 man -l "$page" 2>&1) || {
    printf 'README.md: $ %s failed:\n%s\n' "$command" "$rendered" >&2
    return 1
  }
  if [[ $rendered =~ @[A-Za-z_]+@ ]] || [[ $rendered != *"progression-suffix $version"* ]]; then
    printf 'README.md: $ %s shows %s, not version %s\n' "$command" \
      "$(grep -o 'progression-suffix [^ ]*' <<<"$rendered" | tail -n 1)" "$version" >&2
    return 1
  fi
  echo "README.md: \`$command\` shows version $version"
}
if command -v man >/dev/null; then
  mkdir -p "$work/other-version/man"
  sed '0,/^\.TH /s/"progression-suffix [^"]*"/"progression-suffix 0.0.0"/' \
    "$build/man/progression-suffix.1" >"$work/other-version/man/progression-suffix.1"
  if man_reading "$work/other-version" "$version" >/dev/null 2>&1; then
    echo "the \`man -l\` check passed a page of version 0.0.0 for $version" >&2
    failed=1
  fi
fi
man_reading "$build" "$version" || failed=1
exit "$failed"
