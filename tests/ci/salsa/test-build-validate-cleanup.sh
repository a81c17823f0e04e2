# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-validate-cleanup, sbuild's own way: a record of the
# unpacked tree before the build, and after `debian/rules clean` another,
# which must be the same; the fixture defects.patch leaves a file and
# changes one.
job_test_build_validate_cleanup() {
  cat "$shared/sbuild.conf" - >"$shared/cleanup.conf" <<'CONF'
# Every file of the tree by its sum, and every other entry by its name.
my $tree = '{ find . -type f -exec sha256sum {} +; find . ! -type f; } | sort';
$external_commands = {
  'starting-build-commands' => ["cd %SBUILD_PKGBUILD_DIR && $tree >/tmp/tree.before"],
  'chroot-cleanup-commands' => [
    "cd %SBUILD_PKGBUILD_DIR && ./debian/rules clean && $tree >/tmp/tree.after",
    'diff /tmp/tree.before /tmp/tree.after',
  ],
};
1;
CONF
  if ! sbuild_conf=cleanup.conf sbuild_job cleanup --arch-any --no-arch-all; then
    if grep -q '^Fail-Stage: run-chroot-cleanup-commands' "$work/cleanup.log"; then
      grep -E '^[<>] ' "$work/cleanup.log" >&2
      job_failed test-build-validate-cleanup "clean does not restore $(grep -E '^[<>] ' \
        "$work/cleanup.log" | awk '{ print $NF }' | sort -u | paste -sd, -)"
    fi
    show_failure "$work/cleanup.log"
    job_failed test-build-validate-cleanup "sbuild failed: $(first_error_text "$work/cleanup.log")"
  fi
  job_passed 'test-build-validate-cleanup' "clean restores the unpacked source"
}
