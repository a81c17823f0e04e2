# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# lintian (every level), CI's own, stricter than Salsa CI's lintian (whose
# file defines what both use): unstable's lintian on the build's .changes
# at every level, not even a pedantic or an experimental tag, but for those
# that salsa-ci.yml suppresses, each with its reason there, and each of
# which the upload must show. A tag is suppressed there only where an
# override cannot serve: unstable's lintian shows it, and Debian 13's knows
# no such tag (job_lintian_Debian_13). The fixture experimental-tag.patch
# has one tag, the lowest level.

# `shows_tags OUTPUT TAG...`: lintian's OUTPUT shows each TAG.
shows_tags() {
  local tag
  for tag in "${@:2}"; do
    grep -q -E "^[EWIPXO]: [^:]+: $tag( |$)" <<<"$1" || return 1
  done
}

job_lintian_every_level() {
  echo "lintian's suppressed tags: ${suppressed:-none}"
  local tags log=$work/lintian-every-level.log
  in_salsa_image "$image" "$shared" 'lintian --version' >"$log"
  if ! in_salsa_image "$image" "$shared" "lintian --allow-root -I -E --pedantic \
      --show-overrides ${suppressed:+--suppress-tags $suppressed} $lintian_args \
      --fail-on error,warning,info,pedantic,experimental full/*.changes" >>"$log" 2>&1; then
    cat "$log" >&2
    job_failed 'lintian (every level)' "the upload has the tags $(lintian_tags "$log" EWIPX)"
  fi
  if [[ -n $suppressed ]]; then
    tags=$(in_salsa_image "$image" "$shared" "cd full && lintian --allow-root -I -E --pedantic \
      --tags $suppressed --fail-on none ./*.changes" 2>&1)
    # shellcheck disable=SC2086 # the tags, one word each
    if ! shows_tags "$tags" ${suppressed//,/ }; then
      echo "$tags" >&2
      job_failed 'lintian (every level)' "salsa-ci.yml suppresses a tag that the upload does not show"
    fi
  fi
  job_passed 'lintian (every level)' "$(head -n 1 "$log"), no tag"
}
