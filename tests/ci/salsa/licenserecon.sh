# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's licenserecon, unstable's, in the image.
job_licenserecon() {
  # licenserecon, in the unpacked source, which must also find a licence
  # that debian/copyright names wrongly.
  cp -r "$shared/source/progression-suffix-$version" "$shared/misnamed"
  sed -i '0,/^License: Expat$/s//License: GPL-2+/' "$shared/misnamed/debian/copyright"
  if in_salsa_image "$image" "$shared" 'cd misnamed && lrc' >/dev/null 2>&1; then
    job_failed 'licenserecon' "it passed a debian/copyright that names GPL-2+"
  fi
  in_salsa_image "$image" "$shared" "cd source/progression-suffix-$version && lrc"
  job_passed 'licenserecon' "licenserecon $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" licenserecon')"
}
