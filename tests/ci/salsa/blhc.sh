# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's blhc, unstable's, in the image, as Salsa CI runs it, on
# sbuild's .build log of the build: no flag missing on any line (--all).
# The log must show the filter's compile lines; the fixture defects.patch
# strips a flag.
job_blhc() {
  local report reason
  cp "$(find "$shared/full" -name '*.build' ! -type l)" "$shared/build.log"
  grep -q -E ' -c [^ ]*src/a\.cpp$' "$shared/build.log" ||
    job_failed blhc "the build log shows no compile line of src/a.cpp"
  if ! report=$(in_salsa_image "$image" "$shared" \
      "blhc --all --debian --line-numbers $(salsa_value "$settings" SALSA_CI_BLHC_ARGS) build.log" 2>&1); then
    echo "$report" >&2
    reason=$(grep -o -E '[A-Z]+ missing \([^)]*\)' <<<"$report" | sort -u | paste -sd, - || true)
    job_failed blhc "${reason:-$(head -n 1 <<<"$report")}"
  fi
  job_passed blhc "blhc $(in_salsa_image "$image" "$shared" 'dpkg-query -W -f="\${Version}" blhc')"
}
