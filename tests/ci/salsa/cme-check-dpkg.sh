# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# `cme check dpkg`, CI's own, unstable's, on the packaging: no warning but
# those that need the network (a package that the archive's madison, out of
# reach here, cannot confirm) and the compat level that PACKAGING.md keeps
# for Debian 12.
job_cme_check_dpkg() {
  local run=$work/cme
  mkdir -p "$run"
  mkdir "$run/tree"
  tar -C "$repo" --exclude=./.git -cf - . | tar -C "$run/tree" -xf -
  run_in_fresh_root sid cme,libconfig-model-dpkg-perl "$run" "$work/cme.log" \
    'cd tree && cme check dpkg >../cme.out 2>&1; echo "status $?" >>../cme.out' ||
    { cat "$work/cme.log" >&2; job_failed 'cme check dpkg' "it did not run"; }
  # `warnings OUTPUT`: cme's warnings in OUTPUT, one a line.
  warnings() { sed -E 's/\x1b\[[0-9;]*m//g' "$1" | grep '^Warning in '; }
  local left
  left=$(warnings "$run/cme.out" |
    grep -v -E "^Warning in 'control source Build-Depends debhelper-compat': debhelper-compat value \(13\)" |
    if grep -q 'from https://api.ftp-master.debian.org/madison' "$run/cme.out"; then
      grep -v -E "^Warning in 'control source Build-Depends other:[0-9]+': package [^ ]+ is unknown"
    else cat; fi || true)
  if [[ -n $left ]] || ! grep -q '^status 0$' "$run/cme.out"; then
    cat "$run/cme.out" >&2
    job_failed 'cme check dpkg' "$(head -n 1 <<<"${left:-its status was not 0}")"
  fi
  job_passed 'cme check dpkg' "$(warnings "$run/cme.out" | wc -l) warnings, each of the network" \
    "or the compat level kept for Debian 12"
}
