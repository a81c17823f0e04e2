# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's build i386: sbuild in a root of unstable for i386, under
# setarch, as Salsa CI runs it. Emulated, every program runs several times
# slower, and the model test, which starts the filter once for each of its
# inputs, would outrun its time limit on a loaded machine: it takes a
# tenth of them.
job_build_i386() {
  cp "$shared/sbuild.conf" "$shared/i386.conf"
  if [[ ${PROGRESSION_SUFFIX_I386_WAY:-} != native ]]; then
    echo "\$build_environment = { 'PROPERTY_INPUTS' => '300' };" >>"$shared/i386.conf"
  fi
  sbuild_conf=i386.conf sbuild_through='setarch i686' sbuild_or_fail 'build i386' \
    build-i386 --arch=i386 --source --arch-all --arch-any
  i386_package=("$shared"/build-i386/progression-suffix_*_i386.deb)
  ((${#i386_package[@]} == 1)) || job_failed 'build i386' "it made no i386 package"
  dpkg-deb -x "${i386_package[0]}" "$work/i386-root"
  if ! check_i386_program "$work/i386-root/usr/bin/progression-suffix"; then
    file "$work/i386-root/usr/bin/progression-suffix" >&2
    job_failed 'build i386' "the filter is not a 32-bit x86 program"
  fi
  job_passed 'build i386' "$(file -b "$work/i386-root/usr/bin/progression-suffix" |
    cut -d, -f1-2), $(grep -E '^[0-9]+% tests passed' "$work/build-i386.log")"
}
