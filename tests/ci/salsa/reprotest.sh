# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's reprotest: two builds of the source package, tests on, that
# differ in what a builder may change, must give the same packages. First,
# reprotest must fail a source, built without its tests, that writes the
# time of its build into its package.
job_reprotest() {
  local built_at=debian/progression-suffix/usr/share/doc/progression-suffix/built-at
  derived_source "$work/reprotest/unreproducible" \
    $'override_dh_auto_test:\n\nexecute_after_dh_auto_install:\n\tdate +%s%N >'"$built_at"
  cat >"$work/reprotest/build.sh" <<'BUILD'
set -euo pipefail
# disorderfs, with which reprotest varies the order of a folder's entries,
# needs FUSE's device and fusermount /etc/mtab, which the root lacks; sudo
# needs the host's name.
[ -e /dev/fuse ] || mknod -m 666 /dev/fuse c 10 229
[ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab
grep -q "$(hostname)" /etc/hosts || echo "127.0.1.1 $(hostname)" >>/etc/hosts
# `verdict DSC LOG`: reprotest's on DSC, its log in LOG. Every variation:
# Salsa CI's, which are all but time and build_path, and those two, which
# CI varies as well. The other user, for user_group, is the root's
# builder; domain_host, as Salsa CI's, goes through sudo; the log, as
# Salsa CI's, shows the commands, the other user's among them.
verdict() {
  reprotest --min-cpus=2 --verbosity=2 --vary=+all \
    --vary=user_group.available+=builder,domain_host.use_sudo=1 "$1" -- null >"$2" 2>&1
}
if verdict unreproducible/*.dsc unreproducible.log || ! grep -q built-at unreproducible.log; then
  tail -n 30 unreproducible.log
  echo "reprotest did not fail a package that holds the time of its build"
  exit 1
fi
verdict ./*.dsc reprotest.log || { tail -n 60 reprotest.log; exit 1; }
echo "reprotest: $(dpkg-query -W -f='${Version}' reprotest)"
echo "reprotest: $(grep -m1 -i 'reproduc' reprotest.log) varying" \
  "$(grep -o '^INFO:reprotest.build:[A-Z_]* variation' reprotest.log | cut -d: -f3 |
    cut -d' ' -f1 | sort -u | paste -sd' ')"
BUILD
  build_source_package reprotest \
    "$(build_depends),reprotest,faketime,locales-all,diffoscope-minimal,disorderfs,sudo" ''
  grep '^reprotest: ' "$work/reprotest.log"
  # Both builds ran the tests, and the second varied what Salsa CI's varies
  # (user_group shows as the other user's sudo, not on a line of its own).
  (($(grep -c -E '^100% tests passed' "$work/reprotest/reprotest.log") >= 2)) ||
    job_failed 'reprotest' "the builds did not both run the tests"
  for variation in BUILD_PATH DISORDERFS DOMAIN_HOST ENVIRONMENT HOME KERNEL LOCALE TIMEZONE \
      UMASK; do
    grep -q "^reprotest: .* varying .*$variation" "$work/reprotest.log" ||
      job_failed 'reprotest' "it did not vary $variation"
  done
  grep -q 'sudo -E -u builder' "$work/reprotest/reprotest.log" ||
    job_failed 'reprotest' "it did not build as another user"
  job_passed 'reprotest' "and failed a package that holds the time of its build"
}
