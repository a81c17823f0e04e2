#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the Debian package from three sources of the same tree, each in a
# build tree of its own, and fails unless the three .deb files are the same
# byte for byte: this checkout; an export of it without git history; and
# that export inside another git repository, whose last commit is from
# another date. The time stamps in the package must be the date that
# cmake/source_date_epoch.cmake gives it, which package_date_test.sh checks
# against NEWS and an explicit SOURCE_DATE_EPOCH.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/export_source.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH

# Prints the path of the package built from source $1 in build tree $2.
package() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPROGRESSION_SUFFIX_WERROR=ON >/dev/null
  cmake --build "$2" >/dev/null
  (cd "$2" && cpack -G DEB >/dev/null 2>&1)
  echo "$2"/progression-suffix_*.deb
}

# Prints the distinct modification dates (UTC) of the files in package $1.
dates_in() {
  dpkg-deb --fsys-tarfile "$1" | TZ=UTC tar -t -v --full-time -f - | awk '{ print $4 }' | sort -u
}

export_source "$work/export"
mkdir "$work/outer"
git -C "$work/outer" init -q
cp -r "$work/export" "$work/outer/progression-suffix"
git -C "$work/outer" add .
GIT_AUTHOR_DATE=2001-02-03T04:05:06Z GIT_COMMITTER_DATE=2001-02-03T04:05:06Z \
  git -C "$work/outer" -c user.name=packager -c user.email=packager@example.invalid \
  commit -q -m "another project's history"

checkout=$(package "$PWD" "$work/checkout")
export=$(package "$work/export" "$work/export-build")
inside=$(package "$work/outer/progression-suffix" "$work/inside-build")
sha256sum "$checkout" "$export" "$inside"
cmp "$checkout" "$export"
cmp "$checkout" "$inside"

cat >"$work/print_epoch.cmake" <<CMAKE
set(CPACK_PROGRESSION_SUFFIX_SOURCE_DIR "$PWD")
include("$PWD/cmake/source_date_epoch.cmake")
message("\$ENV{SOURCE_DATE_EPOCH}")
CMAKE
dated=$(date -u -d "@$(cmake -P "$work/print_epoch.cmake" 2>&1)" +%F)
if [[ $(dates_in "$checkout") != "$dated" ]]; then
  printf 'the package holds dates other than its dating script gives (%s):\n%s\n' "$dated" \
    "$(dates_in "$checkout")" >&2
  exit 1
fi
echo "the same package from all three sources, dated $dated"
