#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `hardening_check.sh DEB...`: the filter in each Debian package must be
# built with fortified calls, a stack protector, full RELRO with BIND_NOW,
# and as PIE, as hardening-check (devscripts) reads them off the binary.
# Control-flow protection is not asked for: Debian 12's start files lack
# it, so no binary linked with them has it.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools hardening-check dpkg-deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for deb; do
  rm -rf "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  echo "${deb##*/}:"
  hardening-check --nocfprotection "$work/root/usr/bin/progression-suffix" | tail -n +2
done
