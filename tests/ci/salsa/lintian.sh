# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's lintian, unstable's, in the image, on the build's .changes:
# at every level: not even a pedantic or an
# experimental tag may show, but for those that salsa-ci.yml suppresses,
# each with its reason there. A tag is suppressed there only where an
# override cannot serve: unstable's lintian shows it, and Debian 13's
# knows no such tag (job_lintian_Debian_13).
suppressed=$(salsa_value "$settings" SALSA_CI_LINTIAN_SUPPRESS_TAGS)
lintian_args=$(salsa_value "$settings" SALSA_CI_LINTIAN_ARGS)
# `lintian_verdict FILE`: unstable's lintian on FILE, in $shared, at every
# level, the suppressed tags left out; its status is the verdict.
lintian_verdict() {
  in_salsa_image "$image" "$shared" "lintian --allow-root -I -E --pedantic --show-overrides \
    ${suppressed:+--suppress-tags $suppressed} $lintian_args \
    --fail-on error,warning,info,pedantic,experimental $1"
}
# `shows_tags OUTPUT TAG...`: lintian's OUTPUT shows each TAG.
shows_tags() {
  local tag
  for tag in "${@:2}"; do
    grep -q -E "^[EWIPXO]: [^:]+: $tag( |$)" <<<"$1" || return 1
  done
}

job_lintian() {
  echo "lintian's suppressed tags: ${suppressed:-none}"
  # The verdict, on the upload's .changes: its source and binary packages;
  # the fixture defects.patch has a tag of each level.
  local tags
  in_salsa_image "$image" "$shared" 'lintian --version' >"$work/lintian.log"
  if ! lintian_verdict 'full/*.changes' >>"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    job_failed lintian "the upload has the tags $(sed -n -E \
      's/^([EWIPX]): [^ ]+( source)?: ([^ ]+).*/\1 \3/p' "$work/lintian.log" | sort -u |
      paste -sd, -)"
  fi
  if [[ -n $suppressed ]]; then
    tags=$(in_salsa_image "$image" "$shared" "cd full && lintian --allow-root -I -E --pedantic \
      --tags $suppressed --fail-on none ./*.changes" 2>&1)
    # shellcheck disable=SC2086 # the tags, one word each
    if ! shows_tags "$tags" ${suppressed//,/ }; then
      echo "$tags" >&2
      job_failed lintian "salsa-ci.yml suppresses a tag that the upload does not show"
    fi
  fi
  job_passed lintian "$(head -n 1 "$work/lintian.log"), no tag"
}
