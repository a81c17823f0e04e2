# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's autopkgtest i386: the autopkgtest against build i386's
# package, in a root of unstable for i386 alone.
job_autopkgtest_i386() {
  if ! autopkgtest_job autopkgtest-i386 "${i386_package[0]}" i386; then
    show_failure "$work/autopkgtest-i386.log"
    job_failed 'autopkgtest i386' "$(grep -E ' (FAIL|SKIP)' "$shared/autopkgtest-i386/summary" \
      2>/dev/null | paste -sd, - || echo 'it did not run')"
  fi
  sed 's/^/autopkgtest i386: /' "$shared/autopkgtest-i386/summary"
  job_passed 'autopkgtest i386'
}
