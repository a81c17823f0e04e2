# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-any: the binaries of the architecture alone, which
# must be the full build's packages, byte for byte.
job_test_build_any() {
  sbuild_or_fail 'test-build-any' any --arch-any --no-arch-all
  # The check, first seen to fail a package that differs.
  mkdir "$work/any-differs"
  cp "$shared"/any/*.deb "$work/any-differs/"
  for deb in "$work"/any-differs/*.deb; do echo >>"$deb"; done
  if same_packages "$shared/any" "$work/any-differs" >/dev/null 2>&1; then
    job_failed 'test-build-any' "its check passed packages that differ"
  fi
  same_packages "$shared/any" "$work/full" ||
    job_failed 'test-build-any' "its packages differ from the full build's"
  job_passed 'test-build-any' "the same packages as the full build"
}
