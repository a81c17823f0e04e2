#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `dist_test.sh SOURCE GENERATOR MAKE_PROGRAM CXX_COMPILER`: the `dist`
# target archives the commit checked out, not the work tree. In a git
# repository of its own, made from the files that the build needs, with an
# uncommitted change, a file that git does not track and files of other
# mtimes, two tarballs made 2 s apart must be the same bytes and hold the
# commit's text alone. From a copy of the source that is no checkout of its
# own (inside another repository), and where git is missing, `dist` must
# fail and say that the release is made from a git checkout.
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

# `refused NAME BUILD`: dist fails in build tree BUILD, naming the way.
refused() {
  local output
  if output=$(cmake --build "$2" --target dist 2>&1); then
    echo "$1: dist succeeded" >&2
    exit 1
  fi
  if [[ $output != *"made from a git checkout"* ]]; then
    printf '%s: dist failed without naming a git checkout:\n%s\n' "$1" "$output" >&2
    exit 1
  fi
}
# An unpacked tarball inside another repository: its commit is not ours.
mv "$repo/.git" "$work/outer/.git"
refused "inside another repository" "$work/build"
cmake -S "$repo" -B "$work/no-git" "${same_tools[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_Git=ON \
  >/dev/null
refused "without git" "$work/no-git"
