#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `hardening_check.sh DEB...`: the filter in each Debian package must be
# hardened, as `check_hardened` reads it off the binary.
set -euo pipefail
source "$(dirname "$0")/../need_tools.sh"
source "$(dirname "$0")/../binary_checks.sh"
need_tools hardening-check dpkg-deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for deb; do
  rm -rf "$work/root"
  dpkg-deb -x "$deb" "$work/root"
  echo "${deb##*/}:"
  check_hardened "$work/root/usr/bin/progression-suffix"
done
