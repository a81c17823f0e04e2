#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `other_builders.sh`: the README's test command as builders other than
# CI's own root run it, each on a checkout of the work tree of its own: as
# root without CAP_SYS_ADMIN, as Docker and Podman start a container's
# root, with every optional tool required; and as the unprivileged user
# nobody, under a hardened account's umask 077, in a path with a space,
# where a test that nobody cannot run skips. No test may fail for either.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/export_source.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# `run_suite NAME FOLDER COMMAND...`: runs the test workflow in FOLDER
# through COMMAND, which is given the shell command to run.
run_suite() {
  local name=$1 folder=$2
  shift 2
  if ! (cd "$folder" && "$@" 'cmake --workflow --preset test' >"$work/$name.log" 2>&1); then
    tail -n 40 "$work/$name.log" >&2
    echo "$name: the test workflow failed; the last lines of its log are above" >&2
    return 1
  fi
  echo "$name: $(grep -E '^[0-9]+% tests passed' "$work/$name.log")"
}

mkdir "$work/root"
export_checkout "$work/root/progression-suffix"
if capsh --drop=cap_sys_admin -- -c 'unshare --mount true' 2>/dev/null; then
  echo "root under capsh still has CAP_SYS_ADMIN" >&2
  exit 1
fi
PROGRESSION_SUFFIX_REQUIRE_TOOLS=1 run_suite root-without-cap-sys-admin \
  "$work/root/progression-suffix" capsh --drop=cap_sys_admin -- -c

folder="$work/nobody/with space/progression-suffix"
mkdir -p "$work/nobody/home" "${folder%/*}"
export_checkout "$folder"
chown -R nobody:nogroup "$work/nobody"
run_suite nobody "$folder" setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -u PROGRESSION_SUFFIX_REQUIRE_TOOLS HOME="$work/nobody/home" bash -c 'umask 077 && eval "$0"'
