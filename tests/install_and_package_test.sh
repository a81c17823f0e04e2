#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `install_and_package_test.sh install BUILD`: `cmake --install` from build
# tree BUILD, one row at a time: into a DESTDIR that exists, one that does
# not, one whose parents do not exist either, with no DESTDIR into a prefix
# that does not exist, with a file of someone else's put into a folder that
# the install created, into two DESTDIRs one after the other, into two
# prefixes of one DESTDIR, twice into the same place, the Debian docs
# component after a plain install, with a folder that the uninstall cannot
# remove in place of the binary, and into a relative DESTDIR, each then
# uninstalled; all of it after an install of its own, which is undone
# last. Each install, and each uninstall, must end within a time limit. The
# installed binary must answer the bundled sample and keep its symbols
# unless the row installs with --strip, and the man page must be beside
# it, its title line naming a version. The uninstall target must then
# leave exactly what was there before, what others put there since, and
# the DESTDIR folder itself, which is the caller's; an uninstall with
# nothing recorded for its DESTDIR, or a second one, fails. The build
# tree's own records of installs are set aside while the rows run, so that
# no uninstall here touches an install made before this test, and put back
# at the end, so that it can still be undone. The folders that a row's
# install makes must be 0755.
# `install_and_package_test.sh package BUILD`: build the Debian package with
# CPack, check its metadata and unpack it; its binary must be stripped, and
# the copyright file and changelog must be there, and its folders 0755.
# `install_and_package_test.sh lintian BUILD`: build the package and fail
# on any error or warning from lintian.
# Every stage runs under the umask of a hardened account, which no mode
# that the install or the package makes may follow.
set -euo pipefail
umask 077
source "$(dirname "$0")/need_tools.sh"
source "$(dirname "$0")/binary_checks.sh"
stage=$1 build=$(cd "$2" && pwd)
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
  local root=$1 strip=$2 binary=$1/usr/bin/progression-suffix sections title
  # The man page, its title line naming a version.
  title=$(gzip -dc "$root/usr/share/man/man1/progression-suffix.1.gz" | grep -m1 '^\.TH ')
  if [[ ! $title =~ \"progression-suffix\ [0-9]+\.[0-9]+\.[0-9]+\" ]]; then
    echo "the installed man page names no version: $title" >&2
    return 1
  fi
  # Read whole, not piped into a reader that may stop early.
  sections=$(readelf -S "$binary")
  if [[ $strip == stripped ]]; then
    check_stripped "$binary"
    if [[ $sections == *.comment* ]]; then
      echo "$binary is stripped but keeps .comment" >&2
      return 1
    fi
  elif [[ $sections != *.symtab* ]]; then
    echo "$binary has lost its symbols" >&2
    return 1
  fi
  check_answers_sample "$binary"
}

# `check_folder_modes NAME LISTING`: each folder in LISTING, lines that
# start with a mode as ls writes it, is drwxr-xr-x.
check_folder_modes() {
  local wrong
  wrong=$(grep '^d' <<<"$2" | grep -v '^drwxr-xr-x ' || true)
  if [[ -n $wrong ]]; then
    printf '%s: folders not 0755:\n%s\n' "$1" "$wrong" >&2
    return 1
  fi
}

# The build tree's records of installs and CMake's manifest, set aside.
keep_install_records() {
  local kept
  mkdir "$work/kept"
  for kept in install-records install_manifest.txt; do
    if [[ -e $build/$kept ]]; then
      mv "$build/$kept" "$work/kept/"
    fi
  done
  trap 'restore_install_records; rm -rf "$work"' EXIT
}
restore_install_records() {
  rm -rf "$build/install-records" "$build/install_manifest.txt"
  cp -a "$work/kept/." "$build/"
}

# `install_into NAME DESTDIR PREFIX STRIP...`: one install, with DESTDIR
# empty for none.
install_into() {
  local name=$1 destdir=$2 prefix=$3
  shift 3
  if ! env ${destdir:+"DESTDIR=$destdir"} timeout "$limit" cmake --install "$build" \
      --prefix "$prefix" "$@" >/dev/null; then
    echo "$name: the install failed or did not end within $limit s" >&2
    return 1
  fi
}

# `uninstall_from NAME DESTDIR`
uninstall_from() {
  if ! env ${2:+"DESTDIR=$2"} timeout "$limit" cmake --build "$build" --target uninstall \
      >/dev/null; then
    echo "$1: the uninstall failed or did not end within $limit s" >&2
    return 1
  fi
}

# `uninstall_refused NAME DESTDIR MESSAGE`: the uninstall fails, saying
# MESSAGE (CMake may break its lines anywhere).
uninstall_refused() {
  local output
  if output=$(env ${2:+"DESTDIR=$2"} timeout "$limit" cmake --build "$build" \
      --target uninstall 2>&1); then
    echo "$1: the uninstall succeeded" >&2
    return 1
  fi
  if [[ $(tr -s ' \n' ' ' <<<"$output") != *"$3"* ]]; then
    printf '%s: the uninstall failed without saying "%s":\n%s\n' "$1" "$3" "$output" >&2
    return 1
  fi
}

# `expect_left NAME FOLDER LEFT`: FOLDER holds exactly LEFT, one path a line,
# relative to it.
expect_left() {
  local actual
  actual=$(cd "$2" && find . -mindepth 1 | sort)
  if [[ $actual != "$3" ]]; then
    printf '%s: uninstall left or removed the wrong things:\n%s\n--- expected:\n%s\n' \
      "$1" "$actual" "$3" >&2
    return 1
  fi
}

# `install_row NAME DESTDIR PRESENT STRIP LEFT`, with paths relative to the
# row's own folder: DESTDIR is empty for none (the prefix is then
# prefix/usr); PRESENT is a folder made first, or empty; STRIP is --strip or
# empty; LEFT lists what must be there after the uninstall.
install_row() {
  local name=$1 destdir=$2 present=$3 strip=$4 left=$5 base=$work/$1
  local prefix=/usr root=$base/$destdir
  mkdir -p "$base"
  [[ -n $present ]] && mkdir -p "$base/$present"
  if [[ -n $destdir ]]; then
    destdir=$base/$destdir
  else
    prefix=$base/prefix/usr root=$base/prefix
  fi
  install_into "$name" "$destdir" "$prefix" ${strip:+"$strip"}
  check_installed "$root" "$([[ -n $strip ]] && echo stripped || echo unstripped)"
  if [[ -z $present ]]; then
    check_folder_modes "$name" "$(find "$root" -mindepth 1 -type d -printf '%M %p\n')"
  fi
  uninstall_from "$name" "$destdir"
  expect_left "$name" "$base" "$left"
}

case $stage in
  install)
    keep_install_records
    # An install made before the rows, as %install comes before %check:
    # nothing that the rows do changes what its uninstall removes.
    install_into before "$work/before" /usr
    # As /usr/local/bin is on a fresh system: there, and empty.
    install_row existing stage stage/usr/bin "" $'./stage\n./stage/usr\n./stage/usr/bin'
    install_row missing stage "" --strip ./stage
    install_row nested a/b/c "" "" $'./a\n./a/b\n./a/b/c'
    install_row no-destdir "" "" "" ""

    # Someone else's file in a folder that the install created keeps the
    # file, the folder and the folders above it.
    mkdir -p "$work/shared/stage"
    install_into shared "$work/shared/stage" /usr
    mkdir "$work/shared/stage/usr/share/man/man1/../man5"
    touch "$work/shared/stage/usr/share/man/man1/other.1.gz"
    uninstall_from shared "$work/shared/stage"
    expect_left shared "$work/shared" "$(printf './stage%s\n' '' /usr /usr/share /usr/share/man \
      /usr/share/man/man1 /usr/share/man/man1/other.1.gz /usr/share/man/man5)"

    # Two destinations, the second with a folder of its own already there:
    # undoing the second install leaves that folder and the first install;
    # the first can still be undone after it.
    mkdir -p "$work/two/first" "$work/two/second/usr/bin"
    install_into two "$work/two/first" /usr
    install_into two "$work/two/second" /usr --strip
    uninstall_from two "$work/two/second"
    expect_left two "$work/two/second" $'./usr\n./usr/bin'
    check_installed "$work/two/first" unstripped
    uninstall_from two "$work/two/first"
    expect_left two "$work/two" $'./first\n./second\n./second/usr\n./second/usr/bin'

    # Two prefixes in one DESTDIR: one uninstall undoes both.
    install_into prefixes "$work/prefixes" /usr
    install_into prefixes "$work/prefixes" /opt/progression-suffix
    uninstall_from prefixes "$work/prefixes"
    expect_left prefixes "$work/prefixes" ""

    # The same place twice: the second install finds the folders that the
    # first created, and they go all the same; a second uninstall has
    # nothing left to undo, and neither has one where nothing was installed.
    install_into twice "$work/twice" /usr
    install_into twice "$work/twice" /usr --strip
    uninstall_from twice "$work/twice"
    expect_left twice "$work/twice" ""
    uninstall_refused twice "$work/twice" "Nothing to uninstall"
    uninstall_refused nowhere "$work/nowhere" "Nothing to uninstall"

    # Another set of files into the same place, the Debian docs after a
    # plain install: the uninstall undoes both.
    install_into docs "$work/docs" /usr
    install_into docs "$work/docs" /usr --component debian-docs
    [[ -f $work/docs/usr/share/doc/progression-suffix/copyright ]]
    uninstall_from docs "$work/docs"
    expect_left docs "$work/docs" ""

    # Something that the uninstall cannot remove where the file was: a
    # folder of someone else's, with a file in it, which any builder can
    # put there, root or not, with no privilege. The uninstall fails and
    # keeps the record, and once the folder is gone a later one undoes the
    # whole install.
    install_into unremovable "$work/unremovable" /usr
    blocked=$work/unremovable/usr/bin/progression-suffix
    rm "$blocked"
    mkdir "$blocked"
    touch "$blocked/theirs"
    uninstall_refused unremovable "$work/unremovable" \
      "Could not remove $blocked; the record of its install is kept"
    rm -r "$blocked"
    uninstall_from unremovable "$work/unremovable"
    expect_left unremovable "$work/unremovable" ""

    # A relative DESTDIR is taken from where the install runs. An uninstall
    # that names it so is refused, since it runs in the build tree, and
    # keeps the record; named as an absolute path, it undoes the install.
    mkdir "$work/relative"
    (cd "$work/relative" && install_into relative stage /usr)
    check_installed "$work/relative/stage" unstripped
    uninstall_refused relative stage "is relative"
    check_installed "$work/relative/stage" unstripped
    uninstall_from relative "$work/relative/stage/"
    expect_left relative "$work/relative" ./stage

    uninstall_from before "$work/before"
    expect_left before "$work/before" ""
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
    check_folder_modes package "$(dpkg-deb -c "$deb")"
    dpkg-deb -x "$deb" "$work/root"
    check_installed "$work/root" stripped
    [[ -f $work/root/usr/share/doc/progression-suffix/copyright ]]
    [[ -f $work/root/usr/share/doc/progression-suffix/changelog.gz ]]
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
