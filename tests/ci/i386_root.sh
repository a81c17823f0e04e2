#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `i386_root.sh`: the README's test command on a 32-bit machine, as a
# contributor on one runs it: in a clean Debian 12 root of the i386
# architecture alone, whose compiler, GoogleTest and tools are all 32-bit
# and which the x86-64 kernel runs natively, as an unprivileged user
# without network, on a git checkout of the work tree. The whole suite
# builds under the dev preset's -Werror, the tests whose tools the root
# lacks skip, and every other test must pass; the line of the filter's
# `file` shows what was built. No check follows it that the filter is a
# 32-bit x86 program: in a root of i386 alone, whose compilers and C
# library are all i386's, no change to the project yields a filter of
# another architecture that links, so no defect could reach such a check;
# the root's architecture is this script's own argument. Where the kernel
# runs no 32-bit x86 program, it makes no root: there qemu-user
# (with_i386.sh) would run every program of it several times slower, and
# Salsa CI's build i386 (debian_package.sh sid i386) runs the whole suite
# in a 32-bit root already.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! bash tests/ci/with_i386.sh --probe; then
  echo "i386 root: not made, as 32-bit x86 programs run through qemu-user alone here;" \
    "Salsa CI's build i386 runs the whole suite for i386"
  exit 0
fi
source tests/ci/package_build.sh
source tests/export_source.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/i386"
export_checkout "$work/i386/progression-suffix"
cat >"$work/i386/build.sh" <<'BUILD'
set -euo pipefail
cd progression-suffix
echo "i386: $(g++ --version | head -n 1), $(uname -m) kernel"
cmake --workflow --preset test
echo "i386: filter $(file -b build/dev/progression-suffix | cut -d, -f1-2)"
BUILD
build_in_clean_root i386 cmake,ninja-build,g++,libgtest-dev,git,file "$work/i386" \
  "$work/build.log" bookworm i386
grep -E '^(i386: |[0-9]+% tests passed)' "$work/build.log"
