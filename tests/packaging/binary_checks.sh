# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that check a packaged or installed filter.
bundled_examples=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../examples" && pwd)

# `check_answers_sample BINARY`: BINARY answers the bundled sample.
check_answers_sample() {
  "$1" <"$bundled_examples/sample.txt" | cmp - "$bundled_examples/sample.expected"
}

# `check_stripped BINARY`: BINARY has no symbol table. The section list is
# read whole: a reader that stops at the first match would end readelf by
# SIGPIPE, and under pipefail an unstripped binary would then pass.
check_stripped() {
  local sections
  sections=$(readelf -S "$1")
  if [[ $sections == *.symtab* ]]; then
    echo "$1 is not stripped" >&2
    return 1
  fi
}

# `check_hardened BINARY`: hardening-check (devscripts) must find fortified
# calls, a stack protector, full RELRO with BIND_NOW and PIE in BINARY.
# Neither kind of control-flow protection is asked for: x86's is missing
# from Debian 12's start files, so no binary linked with them has it, and
# newer hardening-check also looks for Arm's branch protection, which
# Debian 12's start files lack as well.
check_hardened() {
  local options=(--nocfprotection) usage
  usage=$(hardening-check --help 2>&1 || true)
  [[ $usage == *--nobranchprotection* ]] && options+=(--nobranchprotection)
  hardening-check "${options[@]}" "$1" | tail -n +2
}
