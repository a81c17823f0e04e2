# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's licenserecon, unstable's, in the image, in the unpacked source:
# debian/copyright names each file's licence as the file does. The fixture
# defects.patch names one wrongly.
job_licenserecon() {
  local report
  if ! report=$(in_salsa_image "$image" "$shared" \
      "cd source/${tree##*/} && lrc $(salsa_value "$settings" SALSA_CI_LICENSERECON_ARGS)" 2>&1); then
    echo "$report" >&2
    job_failed licenserecon "debian/copyright and the files differ: $(grep -E '^[^ ]+ +\| +[^ ]+ +[^ ]' \
      <<<"$report" | head -n 2 | tr -s ' \n' ' ')"
  fi
  job_passed licenserecon "licenserecon $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" licenserecon')"
}
