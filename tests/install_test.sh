#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `install_test.sh install BUILD EXAMPLES`: `cmake --install` from build tree
# BUILD, one row at a time: into a DESTDIR that exists, one that does not,
# one whose parents do not exist either, and with no DESTDIR into a prefix
# that does not exist. Each install, and the uninstall after it, must end
# within a time limit. The installed binary must answer the bundled sample,
# keep its symbols unless the row installs with --strip, and have the man
# page, copyright file and changelog beside it. The uninstall target must
# then leave exactly what was there before, and the DESTDIR folder itself,
# which is the caller's.
# `install_test.sh package BUILD EXAMPLES`: build the Debian package with
# CPack, check its metadata and unpack it; its binary must be stripped.
# `install_test.sh lintian BUILD`: build the package and fail on any error
# or warning from lintian.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
stage=$1 build=$2 examples=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Long enough for a slow machine; an install that loops never gets there.
limit=60

build_package() {
  # CPack's Debian generator needs file, and dpkg-shlibdeps for Depends.
  need_tools dpkg-deb dpkg-shlibdeps file
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
  deb=$(echo "$work"/package/progression-suffix_*.deb)
}

# `check_installed ROOT stripped|unstripped`: what an install under prefix
# ROOT/usr must hold.
check_installed() {
  local root=$1 strip=$2 binary=$1/usr/bin/progression-suffix
  [[ -f $root/usr/share/man/man1/progression-suffix.1.gz ]]
  [[ -f $root/usr/share/doc/progression-suffix/copyright ]]
  [[ -f $root/usr/share/doc/progression-suffix/changelog.gz ]]
  if readelf -S "$binary" | grep -q '\.symtab'; then
    [[ $strip == unstripped ]] || { echo "$binary is not stripped" >&2; return 1; }
  else
    [[ $strip == stripped ]] || { echo "$binary has lost its symbols" >&2; return 1; }
  fi
  "$binary" <"$examples/sample.txt" | cmp - "$examples/sample.expected"
}

# `install_row NAME DESTDIR PRESENT STRIP LEFT`, with paths relative to the
# row's own folder: DESTDIR is empty for none (the prefix is then
# prefix/usr); PRESENT is a folder made first, or empty; STRIP is --strip or
# empty; LEFT lists, one a line, what must be there after the uninstall.
install_row() {
  local name=$1 destdir=$2 present=$3 strip=$4 left=$5 base=$work/$1
  local -a env_destdir=()
  local prefix=/usr root=$base/$destdir
  mkdir -p "$base"
  [[ -n $present ]] && mkdir -p "$base/$present"
  if [[ -n $destdir ]]; then
    env_destdir=("DESTDIR=$base/$destdir")
  else
    prefix=$base/prefix/usr root=$base/prefix
  fi
  if ! env "${env_destdir[@]}" timeout "$limit" cmake --install "$build" --prefix "$prefix" \
      $strip >/dev/null; then
    echo "$name: the install failed or did not end within $limit s" >&2
    return 1
  fi
  check_installed "$root" "$([[ -n $strip ]] && echo stripped || echo unstripped)"
  if ! env "${env_destdir[@]}" timeout "$limit" cmake --build "$build" --target uninstall \
      >/dev/null; then
    echo "$name: the uninstall failed or did not end within $limit s" >&2
    return 1
  fi
  local actual
  actual=$(cd "$base" && find . -mindepth 1 | sort)
  if [[ $actual != "$left" ]]; then
    printf '%s: uninstall left or removed the wrong things:\n%s\n--- expected:\n%s\n' \
      "$name" "$actual" "$left" >&2
    return 1
  fi
}

case $stage in
  install)
    # As /usr/local/bin is on a fresh system: there, and empty.
    install_row existing stage stage/usr/bin "" $'./stage\n./stage/usr\n./stage/usr/bin'
    install_row missing stage "" --strip ./stage
    install_row nested a/b/c "" "" $'./a\n./a/b\n./a/b/c'
    install_row no-destdir "" "" "" ""
    ;;
  package)
    build_package
    field() { dpkg-deb -f "$deb" "$1"; }
    [[ $(field Package) == progression-suffix ]]
    [[ $(field Section) == utils ]]
    [[ $(field Version) =~ ^[0-9]+\.[0-9]+\.[0-9]+ ]]
    [[ $(field Maintainer) =~ \<.+@.+\> ]]
    [[ $(field Depends) == *libc6* ]]
    [[ -n $(field Description) ]]
    dpkg-deb -x "$deb" "$work/root"
    check_installed "$work/root" stripped
    ;;
  lintian)
    need_tools lintian
    build_package
    # stderr holds only lintian's note that it runs as root.
    lintian --fail-on error,warning --info --pedantic "$deb" 2>/dev/null
    ;;
  *)
    echo "unknown stage: $stage" >&2
    exit 2
    ;;
esac
