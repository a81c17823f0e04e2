#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `dist_test.sh SOURCE GENERATOR MAKE_PROGRAM CXX_COMPILER`: the `dist`
# target archives the commit checked out, not the work tree. In a git
# repository of its own, made from the files that the build needs, with an
# uncommitted change, a file that git does not track and files of other
# mtimes, two tarballs made 2 s apart must be the same bytes and hold the
# commit's text alone, and the same from a build configured through a
# symbolic link to the checkout. From a copy of the source that is no
# checkout of its own (inside another repository), and where git is
# missing, `dist` must fail and say why, in its own words for each.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
need_tools git tar
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
same_tools=(-G "$2" -DCMAKE_MAKE_PROGRAM="$3" -DCMAKE_CXX_COMPILER="$4" -DBUILD_TESTING=OFF)
repo=$work/outer/progression-suffix
mkdir -p "$repo"
(cd "$source" && tar -c CMakeLists.txt LICENSE NEWS cmake man src) | tar -x -C "$repo"
export GIT_AUTHOR_DATE=@1700000000 GIT_COMMITTER_DATE=@1700000000
git_quiet() {
  git -c user.name=test -c user.email=test@invalid -c init.defaultBranch=main "$@" >/dev/null
}
git_quiet -C "$repo" init
git_quiet -C "$repo" add -A
git_quiet -C "$repo" commit -m release
cmake -S "$repo" -B "$work/build" "${same_tools[@]}" >/dev/null

echo 'not released' >>"$repo/NEWS"
echo 'not tracked' >"$repo/untracked.txt"
make_tarball() {
  touch -d "@$(($(date +%s) - $1))" "$repo/src/a.cpp" "$repo/LICENSE"
  cmake --build "$work/build" --target dist >/dev/null
  tarball=$(echo "$work"/build/progression-suffix-*.tar.gz)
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

# The checkout reached through a symbolic link is the same checkout.
ln -s "$repo" "$work/link"
cmake -S "$work/link" -B "$work/via-link" "${same_tools[@]}" >/dev/null
cmake --build "$work/via-link" --target dist >/dev/null
if ! cmp "$tarball" "$work"/via-link/progression-suffix-*.tar.gz; then
  echo "the tarball made through a symbolic link differs" >&2
  exit 1
fi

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
# An unpacked tarball inside another repository: its commit is not ours.
mv "$repo/.git" "$work/outer/.git"
refused "inside another repository" "$work/build" "$way: $repo is not the top of a git checkout."
cmake -S "$repo" -B "$work/no-git" "${same_tools[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_Git=ON \
  >/dev/null
refused "without git" "$work/no-git" "$way, with git, which was not found."
