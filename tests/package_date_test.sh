#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `package_date_test.sh SCRIPT`: the script that CPack reads before it
# builds a package must date it with the top entry of NEWS, the newest, when
# NEWS holds two; and must leave an explicit SOURCE_DATE_EPOCH as it is.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/NEWS" <<'NEWS'
progression-suffix (1.1.0) unstable; urgency=medium

  * The newer release.

 -- A Maintainer <maintainer@example.invalid>  Tue, 02 Mar 2027 03:04:05 +0000

progression-suffix (1.0.0) unstable; urgency=medium

  * The older release.

 -- A Maintainer <maintainer@example.invalid>  Wed, 16 Dec 2026 12:00:00 +0000
NEWS
cat >"$work/print_epoch.cmake" <<CMAKE
set(CPACK_PROGRESSION_SUFFIX_SOURCE_DIR "$work")
include("$script")
message("\$ENV{SOURCE_DATE_EPOCH}")
CMAKE

epoch=$(env -u SOURCE_DATE_EPOCH cmake -P "$work/print_epoch.cmake" 2>&1)
expected=$(date -u -d '2027-03-02 03:04:05' +%s)
if [[ $epoch != "$expected" ]]; then
  echo "dated $epoch, not $expected, the date of the top entry of NEWS" >&2
  exit 1
fi
epoch=$(SOURCE_DATE_EPOCH=86400 cmake -P "$work/print_epoch.cmake" 2>&1)
if [[ $epoch != 86400 ]]; then
  echo "an explicit SOURCE_DATE_EPOCH of 86400 became $epoch" >&2
  exit 1
fi
