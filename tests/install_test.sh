#!/usr/bin/env bash
# `install_test.sh install BUILD EXAMPLES`: `cmake --install` into a staging
# folder. `install_test.sh package BUILD EXAMPLES`: build the Debian package
# with CPack, check its metadata and unpack it. Either way the installed
# binary must answer the bundled sample as expected, and the man page must
# stand beside it.
set -euo pipefail
stage=$1 build=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

case $stage in
  install)
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
    ;;
  package)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
    deb=$(echo "$work"/package/progression-suffix_*.deb)
    field() { dpkg-deb -f "$deb" "$1"; }
    [[ $(field Package) == progression-suffix ]]
    [[ $(field Section) == utils ]]
    [[ $(field Version) =~ ^[0-9]+\.[0-9]+\.[0-9]+ ]]
    [[ $(field Maintainer) =~ \<.+@.+\> ]]
    [[ $(field Depends) == *libc6* ]]
    [[ -n $(field Description) ]]
    dpkg-deb -x "$deb" "$root"
    ;;
  *)
    echo "unknown stage: $stage" >&2
    exit 2
    ;;
esac

[[ -f $root/usr/share/man/man1/progression-suffix.1 ]]
"$root/usr/bin/progression-suffix" <"$examples/sample.txt" | cmp - "$examples/sample.expected"
