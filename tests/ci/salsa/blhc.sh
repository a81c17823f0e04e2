# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's blhc, unstable's, in the image, on sbuild's log of the build.
job_blhc() {
  # blhc, as Salsa CI runs it, on sbuild's .build log: no flag missing. The log
  # must show the filter's compile lines, and blhc must fail it with the
  # stack protector taken out of them.
  cp "$(find "$shared/full" -name '*.build' ! -type l)" "$shared/build.log"
  grep -q -E ' -c [^ ]*src/a\.cpp$' "$shared/build.log" ||
    job_failed 'blhc' "the build log shows no compile line of src/a.cpp"
  sed 's/ -fstack-protector-strong / /g' "$shared/build.log" >"$shared/build-unprotected.log"
  if in_salsa_image "$image" "$shared" 'blhc --all --debian --line-numbers build-unprotected.log' \
      >/dev/null 2>&1; then
    job_failed 'blhc' "it passed a log without -fstack-protector-strong"
  fi
  in_salsa_image "$image" "$shared" 'blhc --all --debian --line-numbers build.log'
  job_passed 'blhc' "blhc $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" blhc')"
}
