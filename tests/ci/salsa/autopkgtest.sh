# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's autopkgtest, as Debian's CI runs it, in a fresh root with the
# package and what the tests declare alone: both tests must pass; the
# fixture defects.patch breaks one.
job_autopkgtest() {
  if ! autopkgtest_job autopkgtest "${package[0]}" amd64; then
    show_failure "$work/autopkgtest.log"
    job_failed autopkgtest "$(grep -E ' (FAIL|SKIP)' "$shared/autopkgtest/summary" 2>/dev/null |
      paste -sd, - || echo 'it did not run')"
  fi
  sed 's/^/autopkgtest: /' "$shared/autopkgtest/summary"
  job_passed autopkgtest "autopkgtest $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" autopkgtest')"
}
