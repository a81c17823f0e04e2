# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's test-build-validate-cleanup, sbuild's own way: a record of the
# unpacked tree before the build, and after `debian/rules clean` another,
# which must be the same. First, a source whose build leaves a file that
# clean does not remove must fail it there.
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
  derived_source "$shared/left-behind" $'execute_after_dh_auto_build:\n\ttouch debian/left-behind'
  if sbuild_conf=cleanup.conf sbuild_job left-behind --arch-any --no-arch-all --profiles=nocheck ||
      ! grep -q '^Fail-Stage: run-chroot-cleanup-commands' "$work/left-behind.log"; then
    tail -n 30 "$work/left-behind.log" >&2
    job_failed 'test-build-validate-cleanup' "it did not fail a build that leaves a file"
  fi
  sbuild_conf=cleanup.conf sbuild_or_fail 'test-build-validate-cleanup' cleanup \
    --arch-any --no-arch-all
  job_passed 'test-build-validate-cleanup' "clean restores the unpacked source"
}
