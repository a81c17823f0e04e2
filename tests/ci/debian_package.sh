#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `debian_package.sh SUITE`: builds the snapshot of the commit checked out
# as Debian's build daemons would, in a clean root of SUITE (bookworm,
# trixie or sid): the `dist` target's tarball becomes the .orig.tar.gz, and
# packaging/debian/ is added as its debian/, with a changelog entry for the
# snapshot's version. `dpkg-source -b` makes the source package, and the
# suite's own sbuild, in unshare mode in an image of the suite's tools,
# builds its binaries, as the suite's build daemons did; outside sid, then
# again with the nocheck profile, in a root without GoogleTest. The build
# must yield the package and its -dbgsym package; the package must hold
# NEWS as its upstream changelog, the README and the examples, and its
# filter must be hardened and, where SUITE is the machine's, answer the
# bundled sample.
# Where PROGRESSION_SUFFIX_PACKAGING_REPO names a packaging repository (as
# tests/ci/salsa.sh, which picks the jobs, sets it), `debian_package.sh
# sid` runs Salsa CI's jobs on it instead, each ending on a line
# `salsa-ci: JOB: passed (VERSION: ...)` or `salsa-ci: JOB: failed: REASON
# (logs: FOLDER)`, the builds by unstable's sbuild in unshare mode, in an
# image of unstable's tools (tests/ci/salsa_lib.sh); `debian_package.sh
# sid i386` runs build i386 and autopkgtest i386 alone, which need a
# machine that executes 32-bit x86 programs (tests/ci/with_i386.sh). Every
# run's logs stay in a folder of build/salsa-ci/ (or of
# PROGRESSION_SUFFIX_SALSA_LOGS).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/binary_checks.sh
source tests/release_tarball.sh
source tests/ci/salsa_lib.sh
source tests/ci/salsa_rules.sh
source tests/ci/steps.sh
need_tools dpkg-source dpkg-parsechangelog hardening-check dpkg-deb file \
  dpkg-scanpackages
suite=$1 architecture=${2:-}
repo=${PROGRESSION_SUFFIX_PACKAGING_REPO:-}
salsa=false salsa_prefix=''
[[ $suite != sid || -z $repo ]] || salsa=true salsa_prefix='salsa-ci: '

work=$(mktemp -d)
# Every log of the run, and each tool's own output, outlive it here.
logs=${PROGRESSION_SUFFIX_SALSA_LOGS:-$PWD/build/salsa-ci}
logs=$logs/$(date -u +%Y%m%dT%H%M%S)-$suite${architecture:+-$architecture}-$$
mkdir -p "$logs"
# tests/ci/salsa.sh names it where a job ends without its line.
! $salsa || echo "the run's logs: $logs"

# The jobs run beside each other and beside the build (start_job). The
# script ends them however it ends, so that a failure leaves no job running
# on a removed folder, and the output of each goes where the script's goes,
# even where the script ends inside a redirection.
jobs_dir=$work
exec 3>&1 4>&2
trap 'end_jobs >&3 2>&4 || true; keep_logs; rm -rf "$work"' EXIT

if [[ -n $repo ]]; then
  # The packaging repository: its files, and its orig tarball as Salsa CI
  # takes it, from pristine-tar by gbp export-orig, or else from beside it.
  packaging=$repo/debian
  packaged=$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)
  source_name=$(dpkg-parsechangelog -l "$packaging/changelog" -S Source)
  version=${packaged#*:} version=${version%-*}
  mkdir "$work/source"
  if git -C "$repo" rev-parse -q --verify pristine-tar >/dev/null ||
      git -C "$repo" rev-parse -q --verify origin/pristine-tar >/dev/null; then
    if ! (cd "$repo" && gbp export-orig --tarball-dir="$work/source") >"$work/export-orig.log" 2>&1
    then
      cat "$work/export-orig.log" >&2
      job_failed 'build source' "gbp export-orig failed: $(grep -m 1 'error' "$work/export-orig.log")"
    fi
  else
    cp "$(compgen -G "${repo%/*}/${source_name}_$version.orig.tar.*" | head -n 1)" "$work/source/" ||
      job_failed 'build source' "no orig tarball on pristine-tar or beside $repo"
  fi
  orig=$(echo "$work/source/${source_name}_$version".orig.tar.*)
  echo "$packaged: the orig tarball's sha256 is $(sha256sum "$orig" | cut -d' ' -f1)"
  tarball=$source_name-$version.tar.gz
  tree=$work/source/$source_name-$version
  mkdir "$tree"
  tar -C "$repo" --exclude=./.git -cf - . | tar -C "$tree" -xf -
else
  # The snapshot: the source package, made as a maintainer makes it, from
  # the tarball of the commit checked out, packaged as its own version.
  packaging=packaging/debian
  mkdir "$work/source"
  tarball=$(make_source_release "$work/source")
  version=$(release_version "$tarball")
  tarball=${tarball##*/}
  orig=$work/source/progression-suffix_$version.orig.tar.gz
  mv "$work/source/$tarball" "$orig"
  tree=$work/source/progression-suffix-$version
  mkdir "$tree"
  tar -xzf "$orig" -C "$tree" --strip-components=1
  cp -r "$packaging" "$tree/debian"
  packaged=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
  if [[ ${packaged%-*} != "$version" ]]; then
    { printf 'progression-suffix (%s-1) unstable; urgency=medium\n\n' "$version"
      printf '  * Snapshot %s.\n\n' "$version"
      printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$packaging/changelog" -S Maintainer)" \
        "$(date -R)"
      cat "$packaging/changelog"; } >"$tree/debian/changelog"
    packaged=$version-1
  fi
fi
settings=$(salsa_settings "$packaging/salsa-ci.yml")
# Salsa CI builds without -dbgsym packages where salsa-ci.yml says so.
dbgsyms=1 no_dbgsym=''
if $salsa && salsa_true "$(salsa_value "$settings" SALSA_CI_DISABLE_BUILD_DBGSYM)"; then
  dbgsyms=0 no_dbgsym=DEB_BUILD_OPTIONS=noautodbgsym
fi
# Salsa CI's jobs in unstable run with the tools of its images, in a root
# of unstable that holds them (tests/ci/salsa_lib.sh), and Debian 12's
# build with Debian 12's sbuild in a root of Debian 12, as its build
# daemons built; sbuild builds in unshare mode, and autopkgtest tests in a
# root of apt and the Essential packages alone, as debci's, each from a
# root tarball made once (salsa_image sets $image).
shared=$work/shared dist=$suite
[[ $suite != sid ]] || dist=unstable

# `dpkg_source_package`: the source package of the unpacked tree, made by
# dpkg-source -b, as a maintainer makes it, where build source does not.
dpkg_source_package() {
  (cd "$work/source" && dpkg-source -b "${tree##*/}" >/dev/null)
  rm -rf "$tree"
}

if ! $salsa; then
  # As the build daemons of the suite built: its sbuild, the binaries; and
  # outside sid, the nocheck build beside the checks.
  dpkg_source_package
  salsa_image amd64 devscripts,binutils,gcc
  full_build "$suite" --arch-all --arch-any
  check_built_package
  # Debian 12's debhelper, unlike unstable's, does not itself turn the
  # tests off under nocheck: there debian/rules must.
  if [[ $suite != sid ]]; then
    profile_build nocheck nocheck "$suite nocheck"
    nocheck_package=("$shared"/nocheck/progression-suffix_*.deb)
    ((${#nocheck_package[@]} == 1)) || job_failed "$suite nocheck" "it made no package"
    echo "built ${nocheck_package[0]##*/} with the nocheck profile, in a root without GoogleTest"
  fi
  exit 0
fi

# Salsa CI's jobs, and CI's own: each of its own file, run as the table says.
for job in tests/ci/salsa/*.sh; do
  source "$job"
done
# `run_jobs RUN`: the selected jobs of RUN: beside and after ones beside
# each other (start_job), the others one after the other.
run_jobs() {
  local name function when
  while IFS='|' read -r name _ _ when; do
    [[ $when == "$1" ]] && selected "$(salsa_slug "$name")" || continue
    function=$(salsa_slug "$name" | tr - _)
    case $when in
      repo | beside | after) start_job "$function" ;;
      *) "job_$function" ;;
    esac
  done <<<"$salsa_jobs"
}
if [[ $architecture == i386 ]]; then
  dpkg_source_package
  salsa_image i386 autopkgtest,arch-test
  run_jobs i386
  exit 0
fi
# The image, unless the jobs asked for read the packaging repository alone.
while IFS='|' read -r name _ _ when; do
  if [[ $when != repo ]] && selected "$(salsa_slug "$name")"; then
    salsa_image amd64 lintian,blhc,licenserecon,autopkgtest,devscripts,binutils,gcc
    break
  fi
done <<<"$salsa_jobs"
for run in repo source beside build after; do
  run_jobs "$run"
done
end_jobs
