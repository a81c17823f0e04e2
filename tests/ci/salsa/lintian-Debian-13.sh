# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# `is_debian_13 FILE`: FILE, an /etc/debian_version, is Debian 13's.
is_debian_13() { [[ $(cat "$1") == 13.* ]]; }

# lintian (Debian 13), CI's own.
job_lintian_Debian_13() {
  # Debian 13's lintian on the same upload, as a backport to it meets it:
  # no tag of the error level, though its tags lag unstable's (the fixture
  # defects.patch has one). It must know no tag that salsa-ci.yml
  # suppresses, which an override would otherwise serve (the fixture
  # suppressed-tag.patch suppresses one).
  local run=$work/upload
  mkdir "$run"
  find "$work/full" -maxdepth 1 -type f -name 'progression-suffix*' -exec cp {} "$run/" \;
  echo "${suppressed//,/ }" >"$run/suppressed"
  cat >"$run/run.sh" <<'RUN'
set -euo pipefail
cp /etc/debian_version .
lintian --version
# `known TAG`: lintian knows TAG, so that an override of it would serve.
known() { lintian-explain-tags "$1" >/dev/null 2>&1; }
for tag in $(cat suppressed); do
  if known "$tag"; then echo "it knows $tag, which salsa-ci.yml suppresses"; exit 1; fi
done
lintian --fail-on error ./*.changes
RUN
  if ! run_in_fresh_root trixie lintian "$run" "$work/lintian-trixie.log" 'bash run.sh'; then
    cat "$work/lintian-trixie.log" >&2
    local reason
    reason=$(grep -m 1 '^it knows ' "$work/lintian-trixie.log" || true)
    [[ -n $reason ]] || reason="Debian 13's lintian failed the upload: $(grep -E '^E: ' \
      "$work/lintian-trixie.log" | cut -d' ' -f3 | sort -u | paste -sd, -)"
    job_failed 'lintian (Debian 13)' "$reason"
  fi
  is_debian_13 "$run/debian_version" ||
    job_failed 'lintian (Debian 13)' "the root was not Debian 13's"
  job_passed 'lintian (Debian 13)' "$(head -n 1 "$work/lintian-trixie.log") on Debian" \
    "$(cat "$run/debian_version"), no error tag ($(grep -c '^[WIPX]: ' \
    "$work/lintian-trixie.log" || true) tags of other levels)"
}
