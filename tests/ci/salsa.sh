#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `salsa.sh [--repo DIR] [--list] [JOB...]`, as root: Salsa CI's jobs, each
# named as Salsa CI names it, run on a packaging repository as Salsa CI
# runs them on it: DIR, with debian/ at its top and its orig tarball on
# its pristine-tar branch or beside it as ../NAME_VERSION.orig.tar.*; by
# default the repository of the upload, which tests/ci/upload_repo.sh
# makes of the latest release. The jobs that run are those that its
# debian/salsa-ci.yml leaves on, by Salsa CI's rules (tests/ci/salsa_rules.sh),
# and CI's own beside them; `--list` prints Salsa CI's, one a line, and
# runs none. `salsa.sh piuparts` runs piuparts alone, after build source
# and build, which every job runs first. Without a JOB, every job runs but
# build i386 and autopkgtest i386, which need a machine that runs 32-bit
# x86 programs and run apart: `salsa.sh 'build i386'` runs both, through
# tests/ci/with_i386.sh. The jobs themselves are in
# tests/ci/debian_package.sh.
set -euo pipefail
repo='' list=false
while (($#)); do
  case $1 in
    --repo) repo=$(cd "${2:?--repo needs a folder}" && pwd); shift 2 ;;
    --list) list=true; shift ;;
    --*) echo "salsa.sh: no option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
cd "$(dirname "$0")/../.."
source tests/ci/salsa_rules.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -z $repo ]]; then
  repo=$(bash tests/ci/upload_repo.sh "$work/upload/progression-suffix")
fi
yml=$repo/debian/salsa-ci.yml
[[ -f $yml ]] || { echo "salsa.sh: $repo has no debian/salsa-ci.yml" >&2; exit 2; }
listed=$(salsa_list "$yml") || exit 2
if $list; then
  echo "$listed"
  exit 0
fi
# The jobs that gate, and CI's own.
running=$(grep -v ' (allowed to fail)$' <<<"$listed"; salsa_own_jobs)

# `job_of NAME`: debian_package.sh's name for the job NAME, or - .
job_of() { awk -F'|' -v name="$1" '$1 == name { print ($4 == "" ? "build" : $4) }' <<<"$salsa_jobs"; }
(($#)) || mapfile -t names < <(grep -v ' i386$' <<<"$running")
(($# == 0)) || names=("$@")
selected=(build) i386=false
for name in "${names[@]}"; do
  job=$(job_of "$name")
  if [[ -z $job || $job == - ]]; then
    echo "salsa.sh: CI runs no job '$name'; the jobs are:" >&2
    awk -F'|' '$4 != "-" { print "  " $1 }' <<<"$salsa_jobs" >&2
    exit 2
  fi
  if ! grep -qxF "$name" <<<"$running"; then
    echo "salsa.sh: $yml leaves '$name' off, or allows it to fail" >&2
    exit 2
  fi
  case $job in
    i386) i386=true ;;
    build) ;;
    *) selected+=("$job") ;;
  esac
done

export PROGRESSION_SUFFIX_PACKAGING_REPO=$repo
# reprotest's builder, in a fresh root beside sbuild, builds as root, as
# pbuilder does.
export PROGRESSION_SUFFIX_BUILD_USER=root
status=0
if $i386; then
  bash tests/ci/with_i386.sh bash tests/ci/debian_package.sh sid i386 || status=1
fi
if ((${#selected[@]} > 1)) || ! $i386; then
  PROGRESSION_SUFFIX_SALSA_JOBS="${selected[*]}" bash tests/ci/debian_package.sh sid || status=1
fi
exit "$status"
