# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that check a packaged filter.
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
