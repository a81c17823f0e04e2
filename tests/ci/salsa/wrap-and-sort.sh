# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's wrap-and-sort, by unstable's, as Salsa CI runs it: in a copy
# of debian/, wrap-and-sort with SALSA_CI_WRAP_AND_SORT_ARGS changes nothing.
job_wrap_and_sort() {
  local run=$work/wrap-and-sort
  mkdir -p "$run/control" "$run/wrapped"
  cp -r "$packaging" "$run/control/debian"
  cp -r "$packaging" "$run/wrapped/debian"
  if ! run_in_fresh_root sid devscripts,python3-debian "$run" "$work/wrap-and-sort.log" \
      'echo "wrap-and-sort: devscripts $(dpkg-query -W -f="\${Version}" devscripts)" &&
      (cd wrapped && wrap-and-sort '"$(salsa_value "$settings" SALSA_CI_WRAP_AND_SORT_ARGS)"') &&
      diff -ur control/debian wrapped/debian'; then
    cat "$work/wrap-and-sort.log" >&2
    job_failed 'wrap-and-sort' "failed; its diff is above"
  fi
  grep '^wrap-and-sort: ' "$work/wrap-and-sort.log"
  job_passed 'wrap-and-sort'
}
