# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's build: sbuild of the source package, source and binaries,
# tests on; the package that it makes is checked (check_built_package), and
# the jobs after it take it.
job_build() {
  full_build build --source --arch-all --arch-any
  check_built_package
  job_passed build "$(grep -E '^[0-9]+% tests passed' "$work/full.log")"
}
