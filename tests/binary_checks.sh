# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that check a packaged or installed filter.
bundled_examples=$(cd "$(dirname "${BASH_SOURCE[0]}")/../examples" && pwd)

# `check_answers_sample BINARY`: BINARY answers the bundled sample.
check_answers_sample() {
  "$1" <"$bundled_examples/sample.txt" | cmp - "$bundled_examples/sample.expected"
}

# `check_i386_program BINARY`: BINARY is a 32-bit x86 program.
check_i386_program() {
  [[ $(file -b "$1") == 'ELF 32-bit LSB '*', Intel 80386'* ]]
}

# `check_stripped BINARY`: BINARY has no symbol table. The section list is
# read whole: a reader that stops at the first match would end readelf by
# SIGPIPE, and under pipefail an unstripped binary would then pass.
check_stripped() {
  local sections
  sections=$(readelf -S "$1")
  if [[ $sections == *.symtab* ]]; then
    echo "$1 is not stripped" >&2
    return 1
  fi
}

# `check_hardened BINARY [COMMAND]`: hardening-check (devscripts), or the
# command COMMAND that runs one (such as a suite's own), must find fortified
# calls, a stack protector, full RELRO with BIND_NOW and PIE in BINARY.
# Neither kind of control-flow protection is asked for: x86's is missing
# from Debian 12's start files, so no binary linked with them has it, and
# newer hardening-check also looks for Arm's branch protection, which
# Debian 12's start files lack as well.
check_hardened() {
  local run=${2:-hardening-check} options=(--nocfprotection) usage
  usage=$("$run" --help 2>&1 || true)
  [[ $usage == *--nobranchprotection* ]] && options+=(--nobranchprotection)
  "$run" "${options[@]}" "$1" | tail -n +2
}

# `check_fortify_level LEVEL`: the compile lines on standard input define
# _FORTIFY_SOURCE at LEVEL, and at no other level.
check_fortify_level() {
  local levels
  levels=$({ grep -o -e '-D_FORTIFY_SOURCE=[0-9]' || true; } | sort -u | tr '\n' ' ')
  echo "the sources were compiled with: ${levels:-no _FORTIFY_SOURCE}"
  if [[ $levels != "-D_FORTIFY_SOURCE=$1 " ]]; then
    echo "the sources were compiled with other levels of _FORTIFY_SOURCE than $1 alone" >&2
    return 1
  fi
}

# The hardening flags that g++ takes for x86-64, each of which the build
# must give the filter's sources, as cmake/build-flags.cmake probes them.
# shellcheck disable=SC2034 # for the scripts that source this one
x86_64_hardening_flags=(-fstack-protector-strong -fstack-clash-protection -fcf-protection)

# `check_compile_flags FLAG...`: each compile line of the filter's own
# sources, in the compile_commands.json on standard input, holds every FLAG.
check_compile_flags() {
  local lines flag missing=()
  lines=$({ grep '"command":' || true; } | { grep -F 'progression-suffix.dir/src/' || true; })
  if [[ -z $lines ]]; then
    echo "no compile line of the filter's sources" >&2
    return 1
  fi
  for flag; do
    if [[ $(grep -c -F -e " $flag " <<<"$lines") != "$(wc -l <<<"$lines")" ]]; then
      missing+=("$flag")
    fi
  done
  if ((${#missing[@]})); then
    echo "the filter's sources were compiled without ${missing[*]}" >&2
    return 1
  fi
  echo "the filter's sources were compiled with $*"
}

# `debian_packages TABLE NAME...`: prints, comma-separated, the Debian
# package that stands for each of another distribution's package NAMEs, as
# the associative array named TABLE maps them; fails on a NAME it lacks.
debian_packages() {
  local -n table=$1
  local name packages=()
  shift
  for name; do
    if [[ -z ${table[$name]:-} ]]; then
      echo "no Debian package stands for $name" >&2
      return 1
    fi
    packages+=("${table[$name]}")
  done
  (IFS=,; echo "${packages[*]}")
}
