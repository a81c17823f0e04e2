#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `no_mirror_test.sh SOURCE`: no file of the source names a package
# mirror, as an apt line or as a Debian archive's address, so that every
# root the project makes takes its mirrors from the machine's own apt
# configuration, and a local mirror or a caching proxy serves it. A
# repository of the run's own files (file://) is no mirror.
set -euo pipefail
mirror='(^|[^a-z])deb(-src)? +(\[[^]]*\] +)?[a-z+]*(http|ftp)s?://|[a-z+]+://[^/ ]+/debian(-security|-ports)?([/ "]|$)'
if grep -rInE --exclude-dir=.git --exclude-dir=build "$mirror" "$1"; then
  echo "these lines name a package mirror; take it from apt's configuration instead" >&2
  exit 1
fi
