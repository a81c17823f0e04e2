#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `dist_test.sh SOURCE GENERATOR MAKE_PROGRAM CXX_COMPILER`: the `dist`
# target archives the commit checked out, not the work tree. In a git
# repository of its own, made from the files that the build needs, whose
# one commit releases the version of CMakeLists.txt, with an uncommitted
# change, a file that git does not track and files of other mtimes, two
# tarballs made 2 s apart must be the same bytes, be named for the release
# and hold the commit's text alone, and the same from a build configured
# through a symbolic link to the checkout; SHA256SUMS beside them must
# give their sums. One commit later, `dist` must name its tarball as a
# snapshot of that commit, and `dist-release` in another clone must make
# the release's tarball again, byte for byte. Once RELEASES records the
# release as another commit, `dist-release` must archive that commit,
# `dist` count its snapshots from it, and PROGRESSION_SUFFIX_RELEASE in
# the environment make another recorded release; a recorded commit that
# the checkout lacks is refused. The release sums test must pass with the
# right sums, fail with a wrong one in RELEASES or in the PKGBUILD, and
# skip only at the release commit, in a shallow clone and where the
# recorded commit is missing. With a version that no commit declares, from
# a shallow clone, from a copy of the source that is no checkout of its
# own (inside another repository), and where git is missing, `dist` must
# fail and say why, in its own words for each.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools git tar
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tools=("$2" "$3" "$4")
same_tools=(-G "$2" -DCMAKE_MAKE_PROGRAM="$3" -DCMAKE_CXX_COMPILER="$4" -DBUILD_TESTING=OFF)
repo=$work/outer/progression-suffix
mkdir -p "$repo"
# Dated now, as export_source.sh says why.
(cd "$source" && tar -c CMakeLists.txt LICENSE NEWS cmake man src) | tar -x -m -C "$repo"
committed=1700000000
export GIT_AUTHOR_DATE=@$committed GIT_COMMITTER_DATE=@$committed
# `quietly COMMAND...`: runs COMMAND, and shows its output only if it fails.
quietly() {
  local output
  if ! output=$("$@" 2>&1); then
    printf '%s\n' "$output" >&2
    return 1
  fi
}
git_quiet() {
  git -c user.name=test -c user.email=test@invalid -c init.defaultBranch=main "$@" >/dev/null
}
git_quiet -C "$repo" init
git_quiet -C "$repo" add -A
git_quiet -C "$repo" commit -m release
version=$(sed -n 's/^  VERSION //p' "$repo/CMakeLists.txt")
quietly cmake -S "$repo" -B "$work/build" "${same_tools[@]}"

echo 'not released' >>"$repo/NEWS"
echo 'not tracked' >"$repo/untracked.txt"
make_tarball() {
  # Times after the commit's, never ahead of the files that the build
  # writes, whatever the clock says (faketime's may be years ahead).
  touch -d "@$((committed + $1))" "$repo/src/a.cpp" "$repo/LICENSE"
  quietly cmake --build "$work/build" --target dist
  tarball=$work/build/progression-suffix-$version.tar.gz
  if [[ ! -f $tarball ]]; then
    echo "dist did not write ${tarball##*/} at the release commit:" "$work"/build/*.tar.gz >&2
    exit 1
  fi
}
# `sums_hold FOLDER`: SHA256SUMS in FOLDER gives the sum of each tarball
# there, and of no other file.
sums_hold() {
  local listed
  (cd "$1" && sha256sum --check --quiet SHA256SUMS)
  listed=$(cut -d' ' -f3 "$1/SHA256SUMS")
  if [[ $listed != "$(cd "$1" && LC_ALL=C ls progression-suffix-*.tar.gz)" ]]; then
    printf 'SHA256SUMS in %s lists other files than its tarballs:\n%s\n' "$1" "$listed" >&2
    exit 1
  fi
}
make_tarball 100
mv "$tarball" "$work/first.tar.gz"
sleep 2
make_tarball 5000
if ! cmp "$work/first.tar.gz" "$tarball"; then
  echo "two tarballs of one commit differ" >&2
  exit 1
fi
listing=$(tar -tzf "$tarball")
news=$(tar -xzOf "$tarball" --wildcards '*/NEWS')
if [[ $listing == *untracked.txt* || $news == *'not released'* ]]; then
  echo "the tarball holds what is not committed" >&2
  exit 1
fi

sums_hold "$work/build"

# The checkout reached through a symbolic link is the same checkout.
ln -s "$repo" "$work/link"
quietly cmake -S "$work/link" -B "$work/via-link" "${same_tools[@]}"
quietly cmake --build "$work/via-link" --target dist
if ! cmp "$tarball" "$work/via-link/progression-suffix-$version.tar.gz"; then
  echo "the tarball made through a symbolic link differs" >&2
  exit 1
fi

# A commit after the release: dist names a snapshot of it; the release's
# tarball stays the same from that commit, in another clone.
git -C "$repo" checkout --quiet NEWS
git_quiet -C "$repo" commit --allow-empty -m 'after the release'
snapshot=progression-suffix-$version+git.1.$(git -C "$repo" rev-parse --short=12 HEAD).tar.gz
quietly cmake --build "$work/build" --target dist
if [[ ! -f $work/build/$snapshot ]]; then
  echo "dist did not write $snapshot after the release:" "$work"/build/*.tar.gz >&2
  exit 1
fi
if [[ $(tar -tzf "$work/build/$snapshot" | head -n 1) != "${snapshot%.tar.gz}/" ]]; then
  echo "$snapshot does not hold its files under ${snapshot%.tar.gz}/" >&2
  exit 1
fi
sums_hold "$work/build"
git -C "$work/outer" clone --quiet progression-suffix "$work/clone"
quietly cmake -S "$work/clone" -B "$work/clone-build" "${same_tools[@]}"
quietly cmake --build "$work/clone-build" --target dist-release
if ! cmp "$work/first.tar.gz" "$work/clone-build/progression-suffix-$version.tar.gz"; then
  echo "the release's tarball made one commit later in another clone differs" >&2
  exit 1
fi
sums_hold "$work/clone-build"

# `refused NAME BUILD MESSAGE`: dist fails in build tree BUILD, with
# MESSAGE whole (CMake may break its lines anywhere).
refused() {
  local output
  if output=$(cmake --build "$2" --target dist 2>&1); then
    echo "$1: dist succeeded" >&2
    exit 1
  fi
  if [[ $(tr -s ' \n' ' ' <<<"$output") != *"$3"* ]]; then
    printf '%s: dist failed without saying "%s":\n%s\n' "$1" "$3" "$output" >&2
    exit 1
  fi
}
way="The source release is made from a git checkout of progression-suffix"

# `archive_of COMMIT NAME`: what dist writes as NAME.tar.gz of COMMIT.
archive_of() {
  git -C "$repo" archive --format=tar.gz --prefix="$2/" -o "$work/expected.tar.gz" "$1"
  echo "$work/expected.tar.gz"
}
# A release that RELEASES records is the commit recorded, not the first
# that declares its version; another recorded release is made where the
# environment names it. A commit that the checkout lacks is refused.
first=$(git -C "$repo" rev-parse HEAD~1) second=$(git -C "$repo" rev-parse HEAD)
printf '# a comment\n0.9.0 %s\n%s %s\n' "$first" "$version" "$second" >"$repo/RELEASES"
git_quiet -C "$repo" add RELEASES
git_quiet -C "$repo" commit -m 'the releases recorded'
quietly cmake --build "$work/build" --target dist-release
if ! cmp "$(archive_of "$second" "progression-suffix-$version")" \
    "$work/build/progression-suffix-$version.tar.gz"; then
  echo "dist-release did not archive the commit that RELEASES records" >&2
  exit 1
fi
snapshot=progression-suffix-$version+git.1.$(git -C "$repo" rev-parse --short=12 HEAD).tar.gz
quietly cmake --build "$work/build" --target dist
if [[ ! -f $work/build/$snapshot ]]; then
  echo "dist did not count the snapshot $snapshot from the recorded release" >&2
  exit 1
fi
PROGRESSION_SUFFIX_RELEASE=0.9.0 quietly cmake --build "$work/build" --target dist-release
if ! cmp "$(archive_of "$first" progression-suffix-0.9.0)" \
    "$work/build/progression-suffix-0.9.0.tar.gz"; then
  echo "dist-release did not make the recorded release that the environment names" >&2
  exit 1
fi
sums_hold "$work/build"

# The release sums test on this history, once the commit after the
# releases records their sums: it passes with the tarballs' sums, fails
# with another one in RELEASES or in the PKGBUILD, and skips (77) at the
# release commit itself, in a shallow clone and where the commit that
# RELEASES records is missing, and nowhere else.
release_sum=$(sha256sum "$work/build/progression-suffix-$version.tar.gz" | cut -d' ' -f1)
old_sum=$(sha256sum "$work/build/progression-suffix-0.9.0.tar.gz" | cut -d' ' -f1)
other_sum=$(sha256sum <<<other | cut -d' ' -f1)
printf '0.9.0 %s %s\n%s %s %s\n' "$first" "$old_sum" "$version" "$second" "$release_sum" \
  >"$repo/RELEASES"
git_quiet -C "$repo" commit -a -m 'the sums recorded'
# `sum_test_gives STATUS SHA256 [CHECKOUT]`: with SHA256 in the PKGBUILD.
sum_test_gives() {
  local status=0 output
  printf "pkgver=%s\nsha256sums=('%s')\n" "$version" "$2" >"$work/PKGBUILD"
  output=$(bash "$(dirname "$0")/release_sums_test.sh" "${3:-$repo}" "$work/PKGBUILD" \
    "${tools[@]}" 2>&1) || status=$?
  if ((status != $1)); then
    printf 'the release sums test gave %s, not %s, with sum %s:\n%s\n' "$status" "$1" "$2" \
      "$output" >&2
    exit 1
  fi
}
sum_test_gives 0 "$release_sum"
sum_test_gives 1 "$other_sum"
sed -i "s/ $old_sum\$/ $other_sum/" "$repo/RELEASES"
sum_test_gives 1 "$release_sum"
git -C "$repo" checkout --quiet RELEASES
git -C "$repo" checkout --quiet "$first"
sum_test_gives 77 "$release_sum"
git -C "$repo" checkout --quiet main
missing=0123456789abcdef0123456789abcdef01234567
printf '%s %s %s\n' "$version" "$missing" "$release_sum" >"$repo/RELEASES"
refused "a recorded commit that is not there" "$work/build" \
  "$way: RELEASES records commit $missing for $version, which $repo does not hold."
sum_test_gives 77 "$release_sum"
git -C "$repo" checkout --quiet RELEASES
# A version that no commit declares yet has no release to name.
sed -i 's/^  VERSION .*/  VERSION 9.9.9/' "$repo/CMakeLists.txt"
refused "a version not committed" "$work/build" \
  "$way: no commit of $repo declares version 9.9.9 in CMakeLists.txt; commit it first."
git -C "$repo" checkout --quiet CMakeLists.txt
git clone --quiet --depth 1 "file://$repo" "$work/shallow"
quietly cmake -S "$work/shallow" -B "$work/shallow-build" "${same_tools[@]}"
sum_test_gives 77 "$release_sum" "$work/shallow"
refused "a shallow clone" "$work/shallow-build" \
  "$way: $work/shallow is a shallow clone, whose history cannot show which commit released $version."
# An unpacked tarball inside another repository: its commit is not ours.
mv "$repo/.git" "$work/outer/.git"
refused "inside another repository" "$work/build" "$way: $repo is not the top of a git checkout."
quietly cmake -S "$repo" -B "$work/no-git" "${same_tools[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_Git=ON
refused "without git" "$work/no-git" "$way, with git, which was not found."
