# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# lintian-brush, CI's own, unstable's, as a maintainer runs it on the
# packaging in a git repository: at its default certainty it changes
# nothing, and none of its fixers fails but for want of the network (the
# upstream metadata's hosts do not resolve here). With --uncertain, the
# one change it may make is to remove Rules-Requires-Root, which the
# packaging keeps for Debian 12 (PACKAGING.md says why); any other fails.
# lintian-brush reads lintian's data, and without lintian it panics.
job_lintian_brush() {
  local run=$work/lintian-brush
  mkdir -p "$run"
  mkdir "$run/tree"
  tar -C "$repo" --exclude=./.git -cf - . | tar -C "$run/tree" -xf -
  cat >"$run/run.sh" <<'RUN'
set -eu
git config --global user.name CI && git config --global user.email ci@example.invalid
brz whoami 'CI <ci@example.invalid>'
echo "lintian-brush: $(lintian-brush --version)"
cd tree
git init -q && git add -A && git commit -q -m packaging
lintian-brush --no-update-changelog >../default.out 2>&1 || echo "status $?" >>../default.out
git status --short >../default.changes
git log --format=%s HEAD~1.. -- >>../default.changes 2>/dev/null || true
git diff HEAD~1 --stat >>../default.changes 2>/dev/null || true
git reset -q --hard "$(git rev-list --max-parents=0 HEAD)"
lintian-brush --no-update-changelog --uncertain >../uncertain.out 2>&1 ||
  echo "status $?" >>../uncertain.out
git diff "$(git rev-list --max-parents=0 HEAD)" -- >../uncertain.diff
RUN
  run_in_fresh_root sid lintian-brush,lintian,git,brz "$run" "$work/lintian-brush.log" 'sh run.sh' ||
    { cat "$work/lintian-brush.log" >&2; job_failed lintian-brush "it did not run"; }
  grep '^lintian-brush: ' "$work/lintian-brush.log"
  # `fixers_failed OUTPUT`: a fixer's failure in OUTPUT, but for want of the
  # network, or lintian-brush's own.
  fixers_failed() {
    grep -i -E 'failed|error|panicked|^status ' "$1" | grep -v 'failed to probe .*TransportError'
  }
  if fixers_failed "$run/default.out" >&2 || [[ -s $run/default.changes ]]; then
    cat "$run/default.out" "$run/default.changes" >&2
    # The fixer that failed, from the line under lintian-brush's heading, or
    # the change.
    job_failed lintian-brush "at its default certainty: $( { grep -A 1 'failed to run:$' \
      "$run/default.out" | tail -n +2; fixers_failed "$run/default.out" |
      grep -v 'failed to run:$'; cat "$run/default.changes"; } | head -n 1 | tr -s ' ' ' ' |
      cut -c1-200)"
  fi
  # The --uncertain diff, but for the one line it may remove.
  if fixers_failed "$run/uncertain.out" >&2 ||
      grep -E '^[-+][^-+]' "$run/uncertain.diff" | grep -v -x -F -- '-Rules-Requires-Root: no' >&2
  then
    cat "$run/uncertain.out" "$run/uncertain.diff" >&2
    job_failed lintian-brush "with --uncertain it changed more than Rules-Requires-Root"
  fi
  job_passed lintian-brush "no change at its default certainty; with --uncertain," \
    "$(grep -c -E '^-Rules-Requires-Root' "$run/uncertain.diff" || true) line removed"
}
