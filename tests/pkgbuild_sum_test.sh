#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `pkgbuild_sum_test.sh SOURCE PKGBUILD GENERATOR MAKE_PROGRAM CXX_COMPILER`:
# the sha256 that the PKGBUILD gives for its release tarball is the sum of
# the tarball that `dist-release` makes from the commit that released the
# version, in the git checkout SOURCE. It skips where SOURCE has no such
# history (an unpacked tarball, a shallow clone, a checkout that lacks the
# commit that RELEASES records), and at the release commit
# itself, which cannot hold the sum of a tarball that holds it: the commit
# after the release records it.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools git sha256sum
source=$1 pkgbuild=$2
# Skips for want of a release to compare with, not of a tool.
nothing_to_compare() {
  echo "skipped: $1" >&2
  exit 77
}
if [[ ! -e $source/.git ]]; then
  nothing_to_compare "$source is not a git checkout, whose history shows the release"
fi
if [[ $(git -C "$source" rev-parse --is-shallow-repository) == true ]]; then
  nothing_to_compare "$source is a shallow clone, whose history may not show the release"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source" -B "$work" -G "$3" -DCMAKE_MAKE_PROGRAM="$4" -DCMAKE_CXX_COMPILER="$5" \
  -DBUILD_TESTING=OFF >/dev/null
status=0
output=$(cmake --build "$work" --target dist-release 2>&1) || status=$?
if ((status != 0)); then
  # A copy of the work tree as one commit (CI's other builders) has the
  # files of RELEASES but not the commits that it records.
  if [[ $(tr -s ' \n' ' ' <<<"$output") == *"RELEASES records commit "*" does not hold."* ]]; then
    nothing_to_compare "$source lacks the commit that RELEASES records for this release"
  fi
  printf '%s\n' "$output" >&2
  exit 1
fi
release=$(sed -n 's/.* of commit \([0-9a-f]*\)$/\1/p' <<<"$output")
if [[ $release == "$(git -C "$source" rev-parse HEAD)" ]]; then
  nothing_to_compare "HEAD is the release commit, which cannot hold its own tarball's sum"
fi
tarball=$(echo "$work"/progression-suffix-*.tar.gz)
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
# shellcheck disable=SC2154 # the array comes from the PKGBUILD
named=$(source "$pkgbuild" && echo "${sha256sums[0]}")
if [[ $named != "$sum" ]]; then
  echo "$pkgbuild gives the sha256 $named, but ${tarball##*/}, of commit $release, has $sum" >&2
  exit 1
fi
echo "$pkgbuild gives the sha256 of ${tarball##*/}"
