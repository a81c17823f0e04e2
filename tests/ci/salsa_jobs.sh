# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/salsa_rules.sh. `salsa_jobs`: Salsa CI's jobs for a
# packaging of this kind, and two of CI's own beside them, one a line:
# NAME|SUFFIX|DISABLED|JOB.
# - NAME is Salsa CI's.
# - SUFFIX names the job's variables: as Salsa CI's salsa-ci.yml writes each
#   job's rules, a job runs where SALSA_CI_ENABLE_SUFFIX is true, or else
#   where SALSA_CI_DISABLE_SUFFIX is not. DISABLED is the latter's default
#   in Salsa CI's own variables: 1 for the opt-in jobs. A job without a
#   suffix has no variable of its own. CI's own jobs have neither:
#   `lintian (Debian 13)`, and `uscan`, which reads the watch file against
#   a page of CI's where test-uscan would read the real one.
# - JOB is the job of tests/ci/debian_package.sh that runs it: none for a
#   job that the build runs anyway, i386 for those that
#   `debian_package.sh sid i386` runs, and - for one that CI does not run
#   (PACKAGING.md says why).
# shellcheck disable=SC2034 # read by the scripts that source this one
salsa_jobs='build||0|
build source||0|
build (faketime)|BUILD_PACKAGE_FAKETIME|1|faketime
test-build-any|BUILD_PACKAGE_ANY|0|build_any
test-build-all|BUILD_PACKAGE_ALL|0|build_all
build i386|BUILD_PACKAGE_I386|0|i386
autopkgtest|AUTOPKGTEST|0|autopkgtest
autopkgtest i386|AUTOPKGTEST_I386|1|i386
blhc|BLHC|0|blhc
lintian|LINTIAN|0|lintian
piuparts|PIUPARTS|0|piuparts
debrebuild|DEBREBUILD|0|debrebuild
reprotest|REPROTEST|1|reprotest
missing-breaks|MISSING_BREAKS|1|-
test-build-validate-cleanup|VALIDATE_PACKAGE_CLEAN_UP|1|validate_cleanup
test-build-profiles|BUILD_PACKAGE_PROFILES|1|profiles
test-crossbuild-arm64|CROSSBUILD_ARM64|1|crossbuild
wrap-and-sort|WRAP_AND_SORT|1|wrap_and_sort
licenserecon|LICENSERECON|1|licenserecon
test-uscan|USCAN|0|-
build (chroot)|||chroot
lintian (Debian 13)|||lintian_trixie
uscan|||uscan'
