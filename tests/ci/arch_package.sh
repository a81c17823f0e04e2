#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the project as Arch would: packaging/arch/PKGBUILD, with
# the `dist` target's tarball as its source, with that tarball's version
# and sha256 filled in (as updpkgsums does), built by Debian's makepkg as an
# unprivileged user, with Arch's flags from packaging/arch/makepkg.conf, in a
# clean root that holds makepkg and the tools it runs (pacman, bsdtar,
# fakeroot) and the Debian names of the PKGBUILD's makedepends and
# checkdepends alone. check() runs the test suite. The package must hold
# the binary, its man page and the licence; the binary must be stripped,
# hardened and answer the bundled sample, and the project's sources must
# be compiled with Arch's _FORTIFY_SOURCE=3 and no other level, and with
# none of the flags of a CMake build type. --nodeps:
# Debian's pacman database is empty, so no dependency can be found in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/binary_checks.sh
need_tools hardening-check readelf sha256sum
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packaging=packaging/arch

# The Debian package that stands for each Arch one the PKGBUILD declares.
declare -A debian_name=([cmake]=cmake [gtest]=libgtest-dev)
# shellcheck disable=SC2154 # the arrays come from the PKGBUILD
declared=$(source "$packaging/PKGBUILD" && echo "${makedepends[@]}" "${checkdepends[@]}")
# shellcheck disable=SC2086 # one word per package
packages=makepkg,pacman-package-manager,libarchive-tools,fakeroot,$(debian_packages debian_name $declared)

mkdir "$work/arch-build"
tarball=$(make_source_release "$work/arch-build")
sum=$(sha256sum "$tarball" | cut -d' ' -f1)
# A snapshot's tarball is packaged as its own version.
sed -e "s/^pkgver=.*/pkgver=$(release_version "$tarball")/" \
  -e "s/^sha256sums=.*/sha256sums=('$sum')/" "$packaging/PKGBUILD" >"$work/arch-build/PKGBUILD"
cp "$packaging/makepkg.conf" "$work/arch-build/"
echo 'makepkg --config makepkg.conf --nodeps --nocolor' >"$work/arch-build/build.sh"
build_in_clean_root arch "$packages" "$work/arch-build" "$work/build.log"
grep -E '^[0-9]+% tests passed' "$work/build.log"

shopt -s nullglob
package=("$work"/arch-build/progression-suffix-*-x86_64.pkg.tar.gz)
if ((${#package[@]} != 1)); then
  echo "expected one package, found:" "$work"/arch-build/*.pkg.tar.* >&2
  exit 1
fi
files=$(tar -tzf "${package[0]}" | sort)
echo "the files of ${package[0]##*/}:"
echo "$files"
for file in usr/bin/progression-suffix usr/share/man/man1/progression-suffix.1.gz \
    usr/share/licenses/progression-suffix/LICENSE .PKGINFO; do
  [[ $'\n'$files$'\n' == *$'\n'$file$'\n'* ]] || { echo "the package lacks $file" >&2; exit 1; }
done

mkdir "$work/root"
tar -xzf "${package[0]}" -C "$work/root"
binary=$work/root/usr/bin/progression-suffix
check_stripped "$binary"
check_hardened "$binary"
# The compile lines of the project's own sources, as CMake noted them:
# makepkg's flags, with none of a CMake build type's (every one but Debug
# and None adds -DNDEBUG).
compile_lines=$(grep -E '"command": .*src/(a|progression_suffix)\.cpp' \
  "$work/arch-build/src/build/compile_commands.json")
check_fortify_level 3 <<<"$compile_lines"
if [[ $compile_lines == *-DNDEBUG* ]]; then
  printf "a compile line holds a CMake build type's flags:\n%s\n" "$compile_lines" >&2
  exit 1
fi
check_answers_sample "$binary"
echo "built ${package[0]##*/}"
