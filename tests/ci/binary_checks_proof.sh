#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `binary_checks_proof.sh DEV_TREE DEB PACKAGE_TREE I386_TREE`: each check of
# tests/binary_checks.sh, which the package tests rely on, passes what it
# must pass and fails what it must fail. The good case is the Debian
# package DEB and its build tree PACKAGE_TREE (Release: stripped,
# hardened, every hardening flag that the compiler takes for x86-64 on its
# compile lines); the bad one is the build tree DEV_TREE (Debug: neither
# stripped nor hardened), the Release filter of PACKAGE_TREE before
# CPack strips it, `true`, which answers nothing, and made-up compile lines
# and tables. The 32-bit x86 filter is I386_TREE's; the package's is not.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/need_tools.sh
source tests/binary_checks.sh
need_tools hardening-check dpkg-deb readelf file
dev=$1/progression-suffix deb=$2 package_tree=$3 i386=$4/progression-suffix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# `must_fail CHECK ARGUMENT...`: CHECK fails on ARGUMENTs (and the input).
must_fail() {
  if "$@" >/dev/null 2>&1; then
    echo "$* passed a case that must fail it" >&2
    exit 1
  fi
  echo "$*: fails, as it must"
}

dpkg-deb -x "$deb" "$work/root"
good=$work/root/usr/bin/progression-suffix
check_answers_sample "$good"
must_fail check_answers_sample "$(type -P true)"
check_i386_program "$i386"
must_fail check_i386_program "$good"
check_stripped "$good"
must_fail check_stripped "$dev"
# The package tree's filter is the Release build before CPack strips it: a
# symbol table and no debug info, which a check that looked for debug info
# instead of the symbol table would pass.
unstripped=$package_tree/progression-suffix
if readelf -S "$unstripped" | grep -q '\.debug_' || ! readelf -S "$unstripped" | grep -q '\.symtab'; then
  echo "$unstripped is not a Release build with symbols and no debug info" >&2
  exit 1
fi
must_fail check_stripped "$unstripped"
check_hardened "$good" >/dev/null
must_fail check_hardened "$dev"
# The list of x86-64 flags is the one this build gives: the flags that
# cmake/build-flags.cmake always adds, and those its probes found that the
# compiler takes, as the package tree's cache records them.
always=$(sed -n 's/^ *set(hardening_flags ${fortify} \(.*\))$/\1/p' cmake/build-flags.cmake)
probed=$(sed -n 's/^PROGRESSION_SUFFIX_TAKES_\(.*\):INTERNAL=1$/\1/p' \
  "$package_tree/CMakeCache.txt" | sort)
listed=() listed_probed=()
for flag in "${x86_64_hardening_flags[@]}"; do
  if [[ " $always " == *" $flag "* ]]; then
    listed+=("$flag")
  else
    identifier=${flag//[^A-Za-z0-9]/_}
    listed_probed+=("${identifier#_}")
  fi
done
if [[ -z $always || $(printf '%s\n' "${listed[@]}" | sort) != $(tr ' ' '\n' <<<"$always" | sort) ||
  $(printf '%s\n' "${listed_probed[@]}" | sort) != "$probed" ]]; then
  echo "x86_64_hardening_flags (${x86_64_hardening_flags[*]}) is not what the build gives:" \
    "always $always, and the probed flags taken: $(echo $probed)" >&2
  exit 1
fi
x86_64_flags=("${x86_64_hardening_flags[@]}" -D_FORTIFY_SOURCE=2)
check_compile_flags "${x86_64_flags[@]}" <"$package_tree/compile_commands.json"
must_fail check_compile_flags "${x86_64_flags[@]}" <"$1/compile_commands.json"
check_fortify_level 2 <<<'c++ -D_FORTIFY_SOURCE=2 -c a.cpp'
must_fail check_fortify_level 2 <<<'c++ -D_FORTIFY_SOURCE=3 -c a.cpp'
must_fail check_fortify_level 2 <<<'c++ -c a.cpp'
must_fail check_fortify_level 2 <<<'c++ -D_FORTIFY_SOURCE=2 -D_FORTIFY_SOURCE=3 -c a.cpp'
# shellcheck disable=SC2034 # read through its name
declare -A names=([gtest-devel]=libgtest-dev [cmake]=cmake)
[[ $(debian_packages names cmake gtest-devel) == cmake,libgtest-dev ]]
must_fail debian_packages names cmake ninja
