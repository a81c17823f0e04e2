#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `release_sums_test.sh SOURCE PKGBUILD GENERATOR MAKE_PROGRAM CXX_COMPILER`:
# every release that RELEASES records is recorded with its tarball's
# sha256, and its tarball, made again by `dist-release` from the git
# checkout SOURCE, has that sum; the PKGBUILD's `sha256sums` is the sum
# recorded for its version. The check is first seen to fail one release's
# tarball against another's sum. It skips where SOURCE has no such history
# (an unpacked tarball, a shallow clone, a checkout that lacks the commits
# that RELEASES records), and at the release commit itself, which cannot
# record the sum of a tarball that holds it: the commit after the release
# records it.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools git sha256sum
source "$(dirname "$0")/release_tarball.sh"
source=$1 pkgbuild=$2
# Skips for want of a release to compare with, not of a tool.
nothing_to_compare() {
  echo "skipped: $1" >&2
  exit 77
}
if [[ ! -e $source/.git ]]; then
  nothing_to_compare "$source is not a git checkout, whose history shows the releases"
fi
if [[ $(git -C "$source" rev-parse --is-shallow-repository) == true ]]; then
  nothing_to_compare "$source is a shallow clone, whose history may not show the releases"
fi
# Before the first release there is none to record.
releases=$source/RELEASES
[[ -f $releases ]] || releases=/dev/null
unsummed=$(awk '!/^#/ && NF && NF != 3' "$releases")
if [[ -n $unsummed ]]; then
  printf 'RELEASES records a release without its VERSION COMMIT SHA256:\n%s\n' "$unsummed" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G "$3" -DCMAKE_MAKE_PROGRAM="$4" -DCMAKE_CXX_COMPILER="$5" \
  -DBUILD_TESTING=OFF >/dev/null

mapfile -t versions < <(awk '!/^#/ && NF { print $1 }' "$releases")
tarballs=()
for version in "${versions[@]}"; do
  if ! tarball=$(release_tarball "$source" "$work" "$version"); then
    # A copy of the work tree as one commit (CI's other builders) has the
    # files of RELEASES but not the commits that it records.
    if [[ $(tr -s ' \n' ' ' <"$work/dist-release.log") == \
        *"RELEASES records commit "*" does not hold."* ]]; then
      nothing_to_compare "$source lacks the commit that RELEASES records for $version"
    fi
    exit 1
  fi
  tarballs+=("$tarball")
done
if ((${#tarballs[@]})) &&
    has_sum "${tarballs[0]}" "$(recorded_sum "$source" "${versions[1]:-}")" 2>/dev/null; then
  echo "the check passed ${tarballs[0]##*/} for the sum recorded for ${versions[1]}" >&2
  exit 1
fi
echo "RELEASES gives the sha256 of the tarballs of ${versions[*]:-no release}"

# shellcheck disable=SC2154 # the variables come from the PKGBUILD
read -r pkgver named < <(source "$pkgbuild" && echo "$pkgver ${sha256sums[0]}")
recorded=$(recorded_sum "$source" "$pkgver")
if [[ -z $recorded ]]; then
  PROGRESSION_SUFFIX_RELEASE=$pkgver cmake --build "$work" --target dist-release \
    >"$work/dist-release.log" 2>&1 || { cat "$work/dist-release.log" >&2; exit 1; }
  release=$(sed -n 's/.* of commit \([0-9a-f]*\)$/\1/p' "$work/dist-release.log")
  if [[ $release == "$(git -C "$source" rev-parse HEAD)" ]]; then
    nothing_to_compare "HEAD is the release commit of $pkgver, which cannot hold its tarball's sum"
  fi
  echo "RELEASES records no release $pkgver, the PKGBUILD's version" >&2
  exit 1
fi
if [[ $named != "$recorded" ]]; then
  echo "$pkgbuild gives the sha256 $named for $pkgver, RELEASES $recorded" >&2
  exit 1
fi
echo "$pkgbuild gives the sha256 of progression-suffix-$pkgver.tar.gz that RELEASES records"
