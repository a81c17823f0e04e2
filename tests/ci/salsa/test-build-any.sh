# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-any: the binaries of the architecture alone, which
# must be the full build's packages, byte for byte; the fixture
# builder.patch writes the time of the build into them.
job_test_build_any() {
  sbuild_or_fail 'test-build-any' any --arch-any --no-arch-all
  same_packages "$shared/any" "$work/full" ||
    job_failed 'test-build-any' "its packages differ from the full build's"
  job_passed 'test-build-any' "the same packages as the full build"
}
