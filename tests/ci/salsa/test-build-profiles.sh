# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-profiles, with the profile that salsa-ci.yml names.
job_test_build_profiles() {
  local profiles
  profiles=$(salsa_value "$settings" BUILD_PROFILES)
  profile_build profiles "$profiles" test-build-profiles
  job_passed 'test-build-profiles' "$profiles, in a root without GoogleTest"
}
