# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's reprotest: two builds of the source package, tests on, that
# differ in what a builder may change, must give the same packages; the
# fixture builder.patch writes its builder into them.
job_reprotest() {
  mkdir -p "$work/reprotest"
  cat >"$work/reprotest/build.sh" <<'BUILD'
set -euo pipefail
# disorderfs, with which reprotest varies the order of a folder's entries,
# needs FUSE's device and fusermount /etc/mtab, which the root lacks; sudo
# needs the host's name.
[ -e /dev/fuse ] || mknod -m 666 /dev/fuse c 10 229
[ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab
grep -q "$(hostname)" /etc/hosts || echo "127.0.1.1 $(hostname)" >>/etc/hosts
# Every variation: Salsa CI's, which are all but time and build_path, and
# those two, which CI varies as well, with the arguments that salsa-ci.yml
# adds. The other user, for user_group, is the root's builder;
# domain_host, as Salsa CI's, goes through sudo; the log, as Salsa CI's,
# shows the commands, the other user's among them.
echo "reprotest: $(dpkg-query -W -f='${Version}' reprotest)"
reprotest --min-cpus=2 --verbosity=2 --vary=+all \
  --vary=user_group.available+=builder,domain_host.use_sudo=1 $(cat args) ./*.dsc -- null \
  >reprotest.log 2>&1 || { echo "reprotest: failed"; exit 0; }
echo "reprotest: $(grep -m1 -i 'reproduc' reprotest.log) varying" \
  "$(grep -o '^INFO:reprotest.build:[A-Z_]* variation' reprotest.log | cut -d: -f3 |
    cut -d' ' -f1 | sort -u | paste -sd' ')"
BUILD
  salsa_value "$settings" SALSA_CI_REPROTEST_ARGS >"$work/reprotest/args"
  build_source_package reprotest \
    "$(build_depends),reprotest,faketime,locales-all,diffoscope-minimal,disorderfs,sudo" '' ||
    job_failed reprotest "it did not run"
  grep '^reprotest: ' "$work/reprotest.log"
  if grep -q '^reprotest: failed$' "$work/reprotest.log"; then
    tail -n 60 "$work/reprotest/reprotest.log" >&2
    local paths
    # diffoscope's heading of each file that differs.
    paths=$(grep -o -E '── \./[^ ]+$' "$work/reprotest/reprotest.log" | sed 's/^── //' | sort -u |
      head -n 5 | paste -sd, - || true)
    job_failed reprotest "${paths:+the builds differ: }${paths:-$(tail -n 1 \
      "$work/reprotest/reprotest.log")}"
  fi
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
  job_passed reprotest "$(grep -o 'Reproduction successful' "$work/reprotest/reprotest.log" |
    head -n 1)"
}
