# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-crossbuild-arm64, in sid: sbuild's cross build for arm64
# from amd64, nocheck as Salsa CI sets it, whose resolver installs arm64's
# build dependencies beside the cross toolchain; the filter built must be
# an AArch64 program.
job_test_crossbuild_arm64() {
  sbuild_through=DEB_BUILD_OPTIONS=nocheck sbuild_or_fail 'test-crossbuild-arm64' \
    crossbuild-arm64 --host=arm64 --arch-any --no-arch-all
  cross_package=("$shared"/crossbuild-arm64/progression-suffix_*_arm64.deb)
  ((${#cross_package[@]} == 1)) || job_failed test-crossbuild-arm64 "it made no arm64 package"
  dpkg-deb -x "${cross_package[0]}" "$work/cross-root"
  # The fixture defects.patch forces the native compiler, which CMake's
  # check refuses under arm64's flags; error-tag-native-cross.patch gets
  # an x86-64 filter past it and past the cross strip.
  if ! file -b "$work/cross-root/usr/bin/progression-suffix" | grep -q 'ARM aarch64'; then
    file "$work/cross-root/usr/bin/progression-suffix" >&2
    job_failed 'test-crossbuild-arm64' "the filter is not an AArch64 program"
  fi
  job_passed 'test-crossbuild-arm64' "$(file -b \
    "$work/cross-root/usr/bin/progression-suffix" | cut -d, -f1-2)"
}
