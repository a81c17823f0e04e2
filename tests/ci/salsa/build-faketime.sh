# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's build (faketime): sbuild's build, tests on, with the clock at
# SALSA_CI_FAKETIME_DATE (by default Salsa CI's, past the end of a 32-bit
# time_t): dpkg-buildpackage runs under faketime from that date on, through
# a command that the root is given, as sbuild takes its $build_env_cmnd as
# one word.
faketime_date=$(salsa_value "$settings" SALSA_CI_FAKETIME_DATE)
# `built_at_the_date BUILDINFO`: the build that wrote BUILDINFO ran on the
# day from $faketime_date, by the Build-Date that dpkg writes.
built_at_the_date() {
  local built from
  built=$(date -d "$(sed -n 's/^Build-Date: //p' "$1")" +%s) || return 1
  from=$(date -u -d "$faketime_date" +%s) || return 1
  ((built >= from && built < from + 86400))
}

job_build_faketime() {
  cat "$shared/sbuild.conf" - >"$shared/faketime.conf" <<CONF
\$external_commands = { 'chroot-setup-commands' => [
  q{printf '#!/bin/sh\\nexec faketime -f "@$faketime_date" "\$@"\\n' >/usr/local/bin/at-the-date},
  'chmod 755 /usr/local/bin/at-the-date',
] };
\$build_env_cmnd = '/usr/local/bin/at-the-date';
1;
CONF
  sbuild_conf=faketime.conf sbuild_or_fail 'build (faketime)' faketime --arch-any \
    --no-arch-all --add-depends=faketime
  if ! built_at_the_date "$(echo "$shared"/faketime/*_amd64.buildinfo)"; then
    grep '^Build-Date:' "$shared"/faketime/*_amd64.buildinfo >&2
    job_failed 'build (faketime)' "the build's clock was not at $faketime_date"
  fi
  job_passed 'build (faketime)' "$(sed -n \
    's/^Package versions: .* faketime_\([^ ]*\).*/faketime \1/p' "$work/faketime.log")," \
    "$(grep -E '^[0-9]+% tests passed' "$work/faketime.log"), $(grep '^Build-Date:' \
    "$shared"/faketime/*_amd64.buildinfo)"
}
