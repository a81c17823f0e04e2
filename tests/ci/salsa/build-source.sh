# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's build source: sbuild, from the unpacked tree, runs
# `dpkg-buildpackage -S` in its root; every other job builds the source
# package that it makes.
job_build_source() {
  mkdir "$shared/source"
  mv "$tree" "$shared/source/"
  cp "$orig" "$shared/source/"
  if ! in_salsa_image "$image" "$shared" "cd source/${tree##*/} &&
      SBUILD_CONFIG=/shared/sbuild.conf sbuild --dist=unstable --verbose --no-clean-source \
      --source --no-arch-all --no-arch-any" \
      >"$work/build-source.log" 2>&1; then
    show_failure "$work/build-source.log"
    job_failed 'build source' "sbuild failed: $(first_error_text "$work/build-source.log")"
  fi
  cp "$shared"/source/*.dsc "$shared"/source/*.debian.tar.* "$work/source/"
  grep -m 1 '^Command: dpkg-buildpackage' "$work/build-source.log"
  job_passed 'build source'
}
