# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's lintian, unstable's, in the image, on the build's .changes, as
# Salsa CI's script runs it: `--display-info --pedantic`, failing on an
# error tag, and on a warning too where SALSA_CI_LINTIAN_FAIL_WARNING is
# true; overrides shown where SALSA_CI_LINTIAN_SHOW_OVERRIDES is; the tags
# of SALSA_CI_LINTIAN_SUPPRESS_TAGS suppressed, and always unreleased-changes
# and changelog-distribution-does-not-match-changes-file. The fixture
# error-tag-native-cross.patch has one tag, an error. CI's own lintian
# (every level) fails on tags of every level; both use what this file
# defines beside.
suppressed=$(salsa_value "$settings" SALSA_CI_LINTIAN_SUPPRESS_TAGS)
lintian_args=$(salsa_value "$settings" SALSA_CI_LINTIAN_ARGS)
# `lintian_tags LOG LEVELS`: the tags of lintian's LOG whose level (E, W, I,
# P or X) is among LEVELS, of the .changes, the source and the binaries
# alike, "LEVEL TAG" each, sorted, comma-separated.
lintian_tags() {
  sed -n -E "s/^([$2]): [^:]+: ([^ ]+).*/\\1 \\2/p" "$1" | sort -u | paste -sd, - |
    sed 's/,/, /g'
}

job_lintian() {
  local fail_on='--fail-on error' levels=E show='' status=0
  if salsa_true "$(salsa_value "$settings" SALSA_CI_LINTIAN_FAIL_WARNING)"; then
    fail_on='--fail-on error --fail-on warning' levels=EW
  fi
  ! salsa_true "$(salsa_value "$settings" SALSA_CI_LINTIAN_SHOW_OVERRIDES)" ||
    show=--show-overrides
  in_salsa_image "$image" "$shared" 'lintian --version' >"$work/lintian.log"
  in_salsa_image "$image" "$shared" "lintian --suppress-tags \
    unreleased-changes,changelog-distribution-does-not-match-changes-file \
    ${suppressed:+--suppress-tags $suppressed} --display-info --pedantic $fail_on --allow-root \
    $show $lintian_args full/*.changes" >>"$work/lintian.log" 2>&1 || status=$?
  # Salsa CI's script fails a warning itself as well.
  [[ $levels != EW ]] || ! grep -q '^W: ' "$work/lintian.log" || status=3
  if ((status != 0)); then
    cat "$work/lintian.log" >&2
    job_failed lintian "the upload has the tags $(lintian_tags "$work/lintian.log" \
      "$levels") (lintian's status $status)"
  fi
  job_passed lintian "$(head -n 1 "$work/lintian.log") $fail_on: $(grep -c '^[EWIPX]: ' \
    "$work/lintian.log" || true) tags, none failing"
}
