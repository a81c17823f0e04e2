#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the project as Fedora would, from the source release: the `dist`
# target's tarball of the commit checked out, written twice to show that it
# comes out the same, then `rpmbuild -ba` with tests/rpm/progression-suffix.spec,
# whose %check runs the test suite after %install, as every RPM build does.
# rpmlint must find nothing in the RPM spec and the packages but what
# tests/rpm/rpmlint.toml filters, each finding there with its reason. The
# package must hold the binary, its man page, the licence and the docs;
# the binary must be hardened, built with Fedora's _FORTIFY_SOURCE=3 and no
# other level, and answer the bundled sample. --nodeps: Debian's rpm
# database is empty, so no build dependency can be found in it.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/need_tools.sh
need_tools git rpmbuild rpmlint rpm2cpio cpio hardening-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rpm_spec=tests/rpm/progression-suffix.spec
version=$(sed -n 's/^Version: *//p' "$rpm_spec")
tarball=progression-suffix-$version.tar.gz

cmake -S . -B "$work/build" -G Ninja -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/build" --target dist >/dev/null
mkdir "$work/sources"
mv "$work/build/$tarball" "$work/sources/"
cmake --build "$work/build" --target dist >/dev/null
if ! cmp "$work/sources/$tarball" "$work/build/$tarball"; then
  echo "two runs of the dist target gave different tarballs" >&2
  exit 1
fi
sha256sum "$work/sources/$tarball"

if ! rpmbuild -ba --nodeps --define "_topdir $work/top" --define "_sourcedir $work/sources" \
    "$rpm_spec" >"$work/build.log" 2>&1; then
  tail -n 60 "$work/build.log" >&2
  echo "rpmbuild failed; the last lines of its log are above" >&2
  exit 1
fi
grep -E '^[0-9]+% tests passed' "$work/build.log"

shopt -s nullglob
binary_rpm=("$work"/top/RPMS/*/progression-suffix-"$version"-*.rpm)
source_rpm=("$work"/top/SRPMS/progression-suffix-"$version"-*.src.rpm)
if ((${#binary_rpm[@]} != 1 || ${#source_rpm[@]} != 1)); then
  echo "expected one binary and one source package, found:" "$work"/top/*RPMS/*/*.rpm >&2
  exit 1
fi
# rpmlint fails on errors alone; its summary line shows the warnings too.
if ! rpmlint -c tests/rpm/rpmlint.toml "$rpm_spec" "${source_rpm[0]}" "${binary_rpm[0]}" \
    >"$work/rpmlint.txt" 2>&1 || ! grep -q ' 0 errors, 0 warnings' "$work/rpmlint.txt"; then
  cat "$work/rpmlint.txt" >&2
  echo "rpmlint found the above" >&2
  exit 1
fi

files=$(rpm -qlp "${binary_rpm[0]}" 2>/dev/null)
for file in /usr/bin/progression-suffix /usr/share/man/man1/progression-suffix.1.gz \
    "/usr/share/licenses/progression-suffix-$version/LICENSE" \
    "/usr/share/doc/progression-suffix-$version/README.md" \
    "/usr/share/doc/progression-suffix-$version/NEWS"; do
  [[ $'\n'$files$'\n' == *$'\n'$file$'\n'* ]] || { echo "the package lacks $file" >&2; exit 1; }
done

mkdir "$work/root"
rpm2cpio "${binary_rpm[0]}" >"$work/payload.cpio"
(cd "$work/root" && cpio -idm --quiet <"$work/payload.cpio")
binary=$work/root/usr/bin/progression-suffix
hardening-check --nocfprotection "$binary" | tail -n +2
# The compile lines of the project's own sources, which the verbose build
# writes to the log, must name level 3 alone.
compile_lines=$(grep -E -e '-c [^ ]*src/(a|progression_suffix)\.cpp' "$work/build.log" || true)
levels=$(grep -o -e '_FORTIFY_SOURCE=[0-9]' <<<"$compile_lines" | sort -u)
if [[ -z $compile_lines || $levels != _FORTIFY_SOURCE=3 ]]; then
  printf 'the sources were compiled with these levels of _FORTIFY_SOURCE, not 3 alone:\n%s\n' \
    "$levels" >&2
  exit 1
fi
"$binary" <examples/sample.txt | cmp - examples/sample.expected
echo "built ${binary_rpm[0]##*/} and ${source_rpm[0]##*/}"
