#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa.sh [JOB...]`: Salsa CI's jobs for packaging/debian/, each named as
# Salsa CI names it, run as CI runs them (tests/ci/debian_package.sh sid),
# as root: `salsa.sh piuparts` runs piuparts alone, after build source and
# build, which every job runs first. Without a
# JOB, every job runs but build i386 and autopkgtest i386, which need a
# machine that runs 32-bit x86 programs and run apart:
# `salsa.sh 'build i386'` runs both, through tests/ci/with_i386.sh. Beside
# Salsa CI's, two jobs of CI's own: `lintian (Debian 13)` and `uscan`.
set -euo pipefail
cd "$(dirname "$0")/../.."

source tests/ci/salsa_jobs.sh

# The jobs named, by debian_package.sh's names; `build` stands for the
# build alone.
selected=(build) i386=false
for name; do
  job=$(awk -F'|' -v name="$name" '$1 == name && $4 != "-" { print $4 "|" }' <<<"$salsa_jobs")
  if [[ -z $job ]]; then
    echo "salsa.sh: no job '$name'; the jobs are:" >&2
    awk -F'|' '$4 != "-" { print "  " $1 }' <<<"$salsa_jobs" >&2
    exit 2
  fi
  case ${job%|} in
    i386) i386=true ;;
    '') ;;
    *) selected+=("${job%|}") ;;
  esac
done

# reprotest's builder, in a fresh root beside sbuild, builds as root, as
# pbuilder does.
export PROGRESSION_SUFFIX_BUILD_USER=root
if (($# == 0)); then
  bash tests/ci/debian_package.sh sid
  exit
fi
if $i386; then
  bash tests/ci/with_i386.sh bash tests/ci/debian_package.sh sid i386
fi
if ((${#selected[@]} > 1)) || ! $i386; then
  PROGRESSION_SUFFIX_SALSA_JOBS="${selected[*]}" bash tests/ci/debian_package.sh sid
fi
