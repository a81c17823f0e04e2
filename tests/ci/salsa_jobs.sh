# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/salsa_rules.sh. `salsa_jobs`: Salsa CI's jobs for a
# packaging of this kind, and CI's own beside them, one a line:
# NAME|SUFFIX|DISABLED|RUN. The one list of the jobs: the runner, `salsa.sh
# --list`, the Salsa CI test and PACKAGING.md's tables follow it.
# - NAME is Salsa CI's. The job is tests/ci/salsa/SLUG.sh (salsa_slug), whose
#   function job_SLUG (with _ for -) runs it.
# - SUFFIX names the job's variables: as Salsa CI's salsa-ci.yml writes each
#   job's rules, a job runs where SALSA_CI_ENABLE_SUFFIX is true, or else
#   where SALSA_CI_DISABLE_SUFFIX is not. DISABLED is the latter's default
#   in Salsa CI's own variables: 1 for the opt-in jobs. A job without a
#   suffix has no variable of its own. CI's own jobs have neither.
# - RUN is when tests/ci/debian_package.sh runs it: repo, first, beside each
#   other, on the packaging repository alone, so that where only such jobs
#   are asked for, neither build source nor build runs; source and build,
#   one after the other; beside, beside the build; after, beside each
#   other after the build, the longest first, so that one that fails ends
#   no other; i386, in a run of their own for i386; - not at all
#   (PACKAGING.md says why).
# shellcheck disable=SC2034 # read by the scripts that source this one
salsa_jobs='build source||0|source
build||0|build
build (faketime)|BUILD_PACKAGE_FAKETIME|1|beside
reprotest|REPROTEST|1|beside
test-build-validate-cleanup|VALIDATE_PACKAGE_CLEAN_UP|1|beside
test-build-all|BUILD_PACKAGE_ALL|0|beside
build (chroot)|||beside
autopkgtest|AUTOPKGTEST|0|after
piuparts|PIUPARTS|0|after
debrebuild|DEBREBUILD|0|after
test-crossbuild-arm64|CROSSBUILD_ARM64|1|after
test-build-any|BUILD_PACKAGE_ANY|0|after
test-build-profiles|BUILD_PACKAGE_PROFILES|1|after
lintian (Debian 13)|||after
lintian-brush|||repo
cme check dpkg|||repo
wrap-and-sort|WRAP_AND_SORT|1|repo
uscan|||repo
lintian|LINTIAN|0|after
lintian (every level)|||after
blhc|BLHC|0|after
licenserecon|LICENSERECON|1|after
build i386|BUILD_PACKAGE_I386|0|i386
autopkgtest i386|AUTOPKGTEST_I386|1|i386
missing-breaks|MISSING_BREAKS|1|-
test-uscan|USCAN|0|-'

# `salsa_slug NAME`: the job's file name, without .sh: Salsa CI's name with
# its spaces and brackets as single dashes.
salsa_slug() { sed -E 's/[ ()]+/-/g; s/^-+|-+$//g' <<<"$1"; }
# `salsa_run NAME`: RUN of the job NAME, or nothing.
salsa_run() { awk -F'|' -v name="$1" '$1 == name { print $4 }' <<<"$salsa_jobs"; }
# `salsa_needs NAME`: the job that must pass before the job NAME runs, as
# Salsa CI's `needs:` and the order of RUN have it, or nothing.
salsa_needs() {
  case $1 in
    'build source' | 'build i386') return 0 ;;
    'autopkgtest i386') echo 'build i386'; return 0 ;;
  esac
  case $(salsa_run "$1") in
    build | beside) echo 'build source' ;;
    after) echo build ;;
  esac
}
