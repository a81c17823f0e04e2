#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `upload_repo.sh DIR`: makes DIR, which must not exist, the packaging
# repository of the upload: the latest release that RELEASES records, its
# tarball made again by dist-release and checked against the recorded sum,
# imported by the commands of PACKAGING.md's recipe (all but the push, run
# without a terminal), and then today's packaging/debian/ committed as its
# debian/, as the next upload would carry it. The tarball stays beside DIR.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/release_tarball.sh
repo=$1
[[ ! -e $repo ]] || { echo "upload_repo.sh: $repo exists" >&2; exit 2; }
checkout=$PWD version=$(latest_release .)
parent=$(mkdir -p "$(dirname "$repo")" && cd "$(dirname "$repo")" && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S . -B "$build" -DBUILD_TESTING=OFF >/dev/null
mv "$(release_tarball . "$build" "$version")" "$parent/"

# The recipe: the first sh block of PACKAGING.md's Salsa CI section.
recipe=$(awk '/^## Salsa CI/ { section = 1; next } /^## / { section = 0 }
  section && /^```sh$/ && !done { block = 1; next }
  block && /^```$/ { block = 0; done = 1 } block' PACKAGING.md | grep -v '^git push ')
[[ $recipe == *'gbp import-orig'* ]] ||
  { echo "upload_repo.sh: no recipe in PACKAGING.md's Salsa CI section" >&2; exit 1; }
# git and gbp commit as the packaging's maintainer, whoever runs this, and
# ask nothing: no terminal, and a home of their own.
home=$build/home
mkdir "$home"
maintainer=$(sed -n 's/^Maintainer: //p' packaging/debian/control)
export HOME=$home GIT_AUTHOR_NAME=${maintainer% <*} GIT_AUTHOR_EMAIL=${maintainer##*<}
GIT_AUTHOR_EMAIL=${GIT_AUTHOR_EMAIL%>} GIT_AUTHOR_DATE="$(dpkg-parsechangelog \
  -l packaging/debian/changelog -S Date)"
export GIT_COMMITTER_NAME=$GIT_AUTHOR_NAME GIT_COMMITTER_EMAIL=$GIT_AUTHOR_EMAIL \
  GIT_COMMITTER_DATE=$GIT_AUTHOR_DATE
(cd "$parent" && version=$version bash -euo pipefail -c "$recipe" </dev/null) \
  >"$build/recipe.log" 2>&1 ||
  { cat "$build/recipe.log" >&2; echo "upload_repo.sh: PACKAGING.md's recipe failed" >&2; exit 1; }
# The recipe makes the repository as progression-suffix beside the tarball.
[[ $parent/progression-suffix == "$parent/${repo##*/}" ]] ||
  mv "$parent/progression-suffix" "$parent/${repo##*/}"
cd "$parent/${repo##*/}"
rm -rf debian
cp -r "$checkout/packaging/debian" debian
git add -A debian
git diff --cached --quiet || git commit -q -m "Today's packaging"
echo "$PWD"
