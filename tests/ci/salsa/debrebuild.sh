# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's debrebuild: the packages built again from the build's
# .buildinfo.
# `installed_build_depends BUILDINFO`: the packages that BUILDINFO records
# as installed, as PACKAGE=VERSION, comma-separated, sorted.
installed_build_depends() {
  awk '/^Installed-Build-Depends:/ { on = 1; next } on && /^ / { print; next }
    { on = 0 }' "$1" | sed 's/^ *//; s/,$//; s/ (= \(.*\))$/=\1/' | sort | paste -sd,
}

# `rebuild BUILDINFO NAME`: the binary packages built again, in $work/NAME,
# in a fresh root of the very package versions that BUILDINFO records, by
# another user in another path.
rebuild() {
  PROGRESSION_SUFFIX_BUILD_USER=builder build_source_package "$2" \
    "$(installed_build_depends "$1")" '-us -uc -b'
}

job_debrebuild() {
  # Salsa CI's debrebuild: the rebuild from the first build's .buildinfo is
  # the same bytes; the fixture builder.patch writes its builder into them.
  buildinfo=$(echo "$work"/full/progression-suffix_*_amd64.buildinfo)
  rebuild "$buildinfo" rebuild || job_failed debrebuild "the rebuild failed"
  # The rebuild's root held those versions, by its own .buildinfo.
  if [[ $(installed_build_depends "$(echo "$work"/rebuild/*_amd64.buildinfo)") != \
      "$(installed_build_depends "$buildinfo")" ]]; then
    job_failed debrebuild "the rebuild's root did not hold the .buildinfo's versions"
  fi
  same_packages "$work/full" "$work/rebuild" ||
    job_failed debrebuild "a package rebuilt from its .buildinfo differs"
  job_passed 'debrebuild' "dpkg-buildpackage of dpkg $(sed -n \
    's/^ dpkg (= \(.*\)),$/\1/p' "$buildinfo"), $(installed_build_depends "$buildinfo" |
    tr , '\n' | wc -l) build dependencies at the .buildinfo's versions, another user and" \
    "path: the same packages"
}
