#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the project as Debian's build daemons would: the debhelper
# packaging in debian/ beside this script, copied into an export of the
# source, then `dpkg-buildpackage -us -uc -b` as an unprivileged user in a
# clean root that holds build-essential and the Build-Depends of
# debian/control alone. The test suite runs through dh_auto_test. The build
# must yield the package and its -dbgsym package, lintian must find no
# error or warning in them, and the filter in the package must be hardened
# and answer the bundled sample. The packaging lives under tests/ because
# an upstream debian/ folder gets in the way of the distribution's own.
set -euo pipefail
cd "$(dirname "$0")/../../.."
source tests/packaging/package_build.sh
source tests/packaging/binary_checks.sh
source tests/export_source.sh
need_tools lintian hardening-check dpkg-deb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packaging=tests/packaging/debian/debian

mkdir "$work/debian-build"
export_source "$work/debian-build/progression-suffix"
cp -r "$packaging" "$work/debian-build/progression-suffix/debian"
echo 'cd progression-suffix && dpkg-buildpackage -us -uc -b' >"$work/debian-build/build.sh"
# The Build-Depends as package names: apt takes debhelper-compat, which
# debhelper provides, but no version constraints.
build_depends=$(sed -n 's/^Build-Depends: //p' "$packaging/control" | sed 's/([^)]*)//g; s/ //g')
build_in_clean_root debian "$build_depends" "$work/debian-build" "$work/build.log"
grep -E '^[0-9]+% tests passed' "$work/build.log"

shopt -s nullglob
package=("$work"/debian-build/progression-suffix_*.deb)
dbgsym=("$work"/debian-build/progression-suffix-dbgsym_*.deb)
if ((${#package[@]} != 1 || ${#dbgsym[@]} != 1)); then
  echo "expected one package and one -dbgsym package, found:" "$work"/debian-build/*.deb >&2
  exit 1
fi
# stderr holds only lintian's note that it runs as root.
lintian --fail-on error,warning --info --pedantic "${package[0]}" "${dbgsym[0]}" 2>/dev/null
bash tests/ci/hardening_check.sh "${package[0]}"
dpkg-deb -x "${package[0]}" "$work/root"
check_answers_sample "$work/root/usr/bin/progression-suffix"
echo "built ${package[0]##*/} and ${dbgsym[0]##*/}"
