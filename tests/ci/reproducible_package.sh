#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the Debian package from three sources of the same tree, each in a
# build tree of its own, and fails unless the three .deb files are the same
# byte for byte: this checkout; an export of it without git history; and
# that export inside another git repository, whose last commit is from
# another date. The time stamps in the package must be the date of the top
# entry of NEWS, and an explicit SOURCE_DATE_EPOCH must win over it.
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

trailer=$(grep -m1 '^ -- ' NEWS)
news_date=$(date -u -d "${trailer##*>  }" +%F)
if [[ $(dates_in "$checkout") != "$news_date" ]]; then
  printf 'the package holds dates other than NEWS gives (%s):\n%s\n' "$news_date" \
    "$(dates_in "$checkout")" >&2
  exit 1
fi
(cd "$work/checkout" && SOURCE_DATE_EPOCH=86400 cpack -G DEB -B "$work/explicit" >/dev/null 2>&1)
explicit=$(dates_in "$work"/explicit/progression-suffix_*.deb)
if [[ $explicit != 1970-01-02 ]]; then
  printf 'SOURCE_DATE_EPOCH=86400 gave other dates than 1970-01-02:\n%s\n' "$explicit" >&2
  exit 1
fi
echo "the same package from all three sources, dated $news_date as NEWS is"
