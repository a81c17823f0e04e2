#!/usr/bin/env bash
# Builds the Debian package twice, in two build trees, and fails unless the
# two .deb files are the same byte for byte: once from this git checkout,
# where the time stamps come from the last commit, and once from an export
# of it without git history, where they come from the top entry of NEWS. The sums printed are
# the two packages'.
# SOURCE_DATE_EPOCH is unset, so that the build finds them itself.
set -euo pipefail
cd "$(dirname "$0")/.."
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

mkdir "$work/export"
# The files that git tracks or would track, as they stand in the work tree.
git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$work/export"
for name in checkout export; do
  source=$PWD
  [[ $name == export ]] && source=$work/export
  first=$(package "$source" "$work/$name-one")
  second=$(package "$source" "$work/$name-two")
  cmp "$first" "$second"
  echo "the same package twice from the $name: $(sha256sum "$first" "$second" | cut -d' ' -f1 | paste -sd' ')"
done
