# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# build (chroot), CI's own: the upload as pbuilder and the rebuilders of
# reproducible-builds build it, as root in a plain chroot of unstable (made
# by mmdebstrap, holding the build dependencies alone), with its tests and
# no network.
job_build_chroot() {
  if ! PROGRESSION_SUFFIX_BUILD_USER=root build_source_package chroot "$(build_depends)" \
      '-us -uc -b' >"$work/chroot.out" 2>&1; then
    cat "$work/chroot.out" >&2
    [[ ! -f $work/chroot.log ]] || show_failure "$work/chroot.log"
    job_failed 'build (chroot)' "dpkg-buildpackage failed: $(first_error_text "$work/chroot.log" \
      2>/dev/null || tail -n 1 "$work/chroot.out")"
  fi
  job_passed 'build (chroot)' "as root in a plain chroot, $(grep -E '^[0-9]+% tests passed' \
    "$work/chroot.log")"
}
