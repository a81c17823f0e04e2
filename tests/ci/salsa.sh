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
# and build, which every job runs first but those that read the packaging
# repository alone (RUN repo in tests/ci/salsa_jobs.sh). Without a JOB,
# every job runs but build i386 and autopkgtest i386, which need a machine
# that runs 32-bit x86 programs and run apart, through
# tests/ci/with_i386.sh: `salsa.sh 'build i386' 'autopkgtest i386'` runs
# both (the second needs the first).
# Each job is tests/ci/salsa/JOB.sh, which tests/ci/debian_package.sh runs;
# a job asked for that did not run, as a job that it needs failed, ends on
# `salsa-ci: JOB: not run: NEEDED failed`, and one that printed no last
# line of its own fails; either fails the run, whose last line names the
# first job to fail.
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

(($#)) || mapfile -t names < <(grep -v ' i386$' <<<"$running")
(($# == 0)) || names=("$@")
# The jobs named, by their files' names; build source and build, where a
# job named needs them: one that is neither of i386 nor of the repository.
selected=() i386=() build=false
for name in "${names[@]}"; do
  run=$(salsa_run "$name")
  if [[ -z $run || $run == - ]]; then
    echo "salsa.sh: CI runs no job '$name'; the jobs are:" >&2
    awk -F'|' '$4 != "-" { print "  " $1 }' <<<"$salsa_jobs" >&2
    exit 2
  fi
  if ! grep -qxF "$name" <<<"$running"; then
    echo "salsa.sh: $yml leaves '$name' off, or allows it to fail" >&2
    exit 2
  fi
  if [[ $run == i386 ]]; then
    i386+=("$(salsa_slug "$name")")
  else
    selected+=("$(salsa_slug "$name")")
    [[ $run == repo ]] || build=true
  fi
done
# autopkgtest i386 tests build i386's package.
((${#i386[@]} == 0)) || [[ " ${i386[*]} " == *' build-i386 '* ]] || i386=(build-i386 "${i386[@]}")
! $build || selected=(build-source build "${selected[@]}")

export PROGRESSION_SUFFIX_PACKAGING_REPO=$repo
# reprotest's builder, in a fresh root beside sbuild, builds as root, as
# pbuilder does.
export PROGRESSION_SUFFIX_BUILD_USER=root
# Each job run must end on its own passed line: a job that ends without
# one, or is not run at all, fails the run.
status=0 out=$work/out
if ((${#i386[@]})); then
  PROGRESSION_SUFFIX_SALSA_JOBS="${i386[*]}" bash tests/ci/with_i386.sh \
    bash tests/ci/debian_package.sh sid i386 2>&1 | tee -a "$out" || status=1
fi
if ((${#selected[@]})); then
  PROGRESSION_SUFFIX_SALSA_JOBS="${selected[*]}" bash tests/ci/debian_package.sh sid 2>&1 |
    tee -a "$out" || status=1
fi
# A job without a line of its own did not run where a job that it needs
# failed, and says so; else it ended without its line.
logs=$(sed -n "s/^the run's logs: //p" "$out" | paste -sd' ' -)
while IFS='|' read -r name _; do
  [[ " ${selected[*]} ${i386[*]} " == *" $(salsa_slug "$name") "* ]] || continue
  grep -q -F "salsa-ci: $name: passed (" "$out" && continue
  status=1
  grep -q -F "salsa-ci: $name: failed: " "$out" && continue
  needed=$name
  while needed=$(salsa_needs "$needed") && [[ -n $needed ]]; do
    grep -q -F "salsa-ci: $needed: failed: " "$out" && break
  done
  if [[ -n $needed ]]; then
    echo "salsa-ci: $name: not run: $needed failed" | tee -a "$out" >&2
  else
    echo "salsa-ci: $name: failed: it printed no last line (logs: ${logs:-none made})" |
      tee -a "$out" >&2
  fi
done <<<"$salsa_jobs"
first=$(grep -m 1 -o '^salsa-ci: [^:]*: failed: ' "$out" | sed 's/^salsa-ci: //; s/: failed: $//' ||
  true)
((status == 0)) || echo "salsa.sh: the run failed; the first job to fail: ${first:-none}" >&2
exit "$status"
