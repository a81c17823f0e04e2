#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `version_test.sh VERSION NEWS DEBIAN_CHANGELOG RPM_SPEC PKGBUILD`: the
# version that project() sets must be the one of the top entry of NEWS,
# which the package ships as its changelog, the upstream part of the top entry of the debhelper
# packaging's changelog, the RPM spec's Version and the PKGBUILD's pkgver.
set -euo pipefail
version=$1 news=$2 debian_changelog=$3 rpm_spec=$4 pkgbuild=$5
failed=0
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
