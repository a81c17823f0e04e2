# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-all, which, as Salsa CI's does, first looks for a
# package of Architecture all to build.
job_test_build_all() {
  if ! grep -q -E '^Architecture:\s*all' "$packaging/control"; then
    job_passed 'test-build-all' "No binary package matched: 'all'"
    return 0
  fi
  sbuild_or_fail 'test-build-all' all --arch-all --no-arch-any
  job_passed 'test-build-all'
}
