#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `version_test.sh VERSION MAN_PAGE NEWS DEBIAN_CHANGELOG RPM_SPEC PKGBUILD`:
# the version that project() sets must be the one the man page's title line
# names, the one of the top entry of NEWS, which the package ships as its
# changelog, the upstream part of the top entry of the debhelper
# packaging's changelog, the RPM spec's Version and the PKGBUILD's pkgver.
set -euo pipefail
version=$1 page=$2 news=$3 debian_changelog=$4 rpm_spec=$5 pkgbuild=$6
failed=0
title=$(grep -m1 '^\.TH ' "$page")
if [[ $title != *"\"progression-suffix $version\""* ]]; then
  echo "$page names another version than $version: $title" >&2
  failed=1
fi
top=$(head -n 1 "$news")
if [[ $top != "progression-suffix ($version) "* ]]; then
  echo "the top entry of $news is for another version than $version: $top" >&2
  failed=1
fi
top=$(head -n 1 "$debian_changelog")
if [[ ! $top =~ ^"progression-suffix ($version-"[0-9]+") " ]]; then
  echo "the top entry of $debian_changelog is for another version than $version-N: $top" >&2
  failed=1
fi
rpm_version=$(sed -n 's/^Version: *//p' "$rpm_spec")
if [[ $rpm_version != "$version" ]]; then
  echo "$rpm_spec is for another version than $version: $rpm_version" >&2
  failed=1
fi
pkgver=$(sed -n 's/^pkgver=//p' "$pkgbuild")
if [[ $pkgver != "$version" ]]; then
  echo "$pkgbuild is for another version than $version: $pkgver" >&2
  failed=1
fi
exit "$failed"
