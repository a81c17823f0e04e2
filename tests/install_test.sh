#!/usr/bin/env bash
# `install_test.sh install BUILD EXAMPLES`: `cmake --install` into a staging
# folder. `install_test.sh package BUILD EXAMPLES`: build the Debian package
# with CPack, check its metadata and unpack it. Either way the installed
# binary must be stripped and answer the bundled sample as expected, and the
# man page, copyright file and changelog must stand beside it. After the
# install, the uninstall target must remove all of it, and the directories
# the install created, but none that were there before.
# `install_test.sh lintian BUILD`: build the package and fail on any error
# or warning from lintian.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
stage=$1 build=$2 examples=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

build_package() {
  # CPack's Debian generator needs file, and dpkg-shlibdeps for Depends.
  need_tools dpkg-deb dpkg-shlibdeps file
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
  deb=$(echo "$work"/package/progression-suffix_*.deb)
}

case $stage in
  install)
    # As /usr/local/bin is on a fresh system: there, and empty.
    mkdir -p "$root/usr/bin"
    DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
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
    dpkg-deb -x "$deb" "$root"
    ;;
  lintian)
    need_tools lintian
    build_package
    report=$(lintian --info --pedantic "$deb" 2>/dev/null || true)
    printf '%s\n' "$report"
    if grep -qE '^[EW]: ' <<<"$report"; then
      exit 1
    fi
    exit 0
    ;;
  *)
    echo "unknown stage: $stage" >&2
    exit 2
    ;;
esac

docs=$root/usr/share/doc/progression-suffix
[[ -f $root/usr/share/man/man1/progression-suffix.1.gz ]]
[[ -f $docs/copyright && -f $docs/changelog.gz ]]
if readelf -S "$root/usr/bin/progression-suffix" | grep -E '\.symtab|\.comment'; then
  echo "the installed binary is not stripped" >&2
  exit 1
fi
"$root/usr/bin/progression-suffix" <"$examples/sample.txt" | cmp - "$examples/sample.expected"

# Uninstalling leaves only what was there before.
if [[ $stage == install ]]; then
  DESTDIR=$root cmake --build "$build" --target uninstall >/dev/null
  left=$(cd "$root" && find . -mindepth 1)
  if [[ $left != ./usr$'\n'./usr/bin ]]; then
    printf 'uninstall left or removed the wrong things:\n%s\n' "$left" >&2
    exit 1
  fi
fi
