#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the project as a Debian maintainer would: the debhelper packaging
# in tests/debian/ copied into an export of the source, then
# `dpkg-buildpackage -us -uc -b`, which runs the test suite through
# dh_auto_test. It must yield the package and its -dbgsym package, lintian
# must find no error or warning in them, and the filter in the package must
# be hardened and answer the bundled sample. The packaging lives under
# tests/ because an upstream debian/ folder gets in the way of the
# distribution's own.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/need_tools.sh
source tests/export_source.sh
need_tools dpkg-buildpackage dh dpkg-checkbuilddeps lintian hardening-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export_source "$work/progression-suffix"
cp -r tests/debian "$work/progression-suffix/debian"
if ! (cd "$work/progression-suffix" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log" >&2
  echo "dpkg-buildpackage failed; the last lines of its log are above" >&2
  exit 1
fi
grep -E '^[0-9]+% tests passed' "$work/build.log"

shopt -s nullglob
package=("$work"/progression-suffix_*.deb)
dbgsym=("$work"/progression-suffix-dbgsym_*.deb)
if ((${#package[@]} != 1 || ${#dbgsym[@]} != 1)); then
  echo "expected one package and one -dbgsym package, found:" "$work"/*.deb >&2
  exit 1
fi
# stderr holds only lintian's note that it runs as root.
lintian --fail-on error,warning --info --pedantic "${package[0]}" "${dbgsym[0]}" 2>/dev/null
bash tests/hardening_check.sh "${package[0]}"
dpkg-deb -x "${package[0]}" "$work/root"
"$work/root/usr/bin/progression-suffix" <examples/sample.txt | cmp - examples/sample.expected
echo "built ${package[0]##*/} and ${dbgsym[0]##*/}"
