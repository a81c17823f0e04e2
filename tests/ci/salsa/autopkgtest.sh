# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's autopkgtest, as Debian's CI runs it, in a fresh root with the
# package and what the tests declare alone: it must pass, and then, in the
# same root, it must fail, both tests of it, against a broken filter that
# answers 1 to every line, packaged as a later version to replace it.
job_autopkgtest() {
  dpkg-deb -R "${package[0]}" "$work/broken"
  printf '#!/bin/sh\nwhile read -r line; do echo 1; done\n' \
    >"$work/broken/usr/bin/progression-suffix"
  sed -i 's/^Version: .*/&+broken1/' "$work/broken/DEBIAN/control"
  dpkg-deb --root-owner-group -b "$work/broken" "$work/broken.deb" >/dev/null
  if ! autopkgtest_job autopkgtest "${package[0]}" amd64; then
    tail -n 60 "$work/autopkgtest.log" >&2
    job_failed 'autopkgtest' "failed; the end of its log is above"
  fi
  sed 's/^/autopkgtest: /' "$shared/autopkgtest/summary"
  job_passed 'autopkgtest' "autopkgtest $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" autopkgtest')"
  if autopkgtest_job broken-autopkgtest "$work/broken.deb" amd64 ||
      [[ $(grep -c -E '^(sample|end-to-end) +FAIL' "$shared/broken-autopkgtest/summary" \
        2>/dev/null) != 2 ]]; then
    cat "$shared/broken-autopkgtest/summary" >&2 || true
    job_failed autopkgtest "it did not fail both tests against a broken filter"
  fi
  echo "autopkgtest: both tests fail against a broken filter"
}
