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

# Run first by the shell that runs each suite, and inheriting from it what
# is checked: the builder is the one named, or the run fails.
cat >"$work/builder.sh" <<'BUILDER'
case $1 in
  without-cap-sys-admin)
    # CAP_SYS_ADMIN is bit 21; neither held nor within the bounding set.
    for set in CapEff CapBnd; do
      mask=$(sed -n "s/^$set:\t//p" /proc/self/status)
      if (((0x$mask >> 21) & 1)); then
        echo "$set holds CAP_SYS_ADMIN" >&2
        exit 1
      fi
    done ;;
  nobody-umask-077)
    [[ $(id -un) == nobody ]] || { echo "runs as $(id -un), not nobody" >&2; exit 1; }
    [[ $(umask) == 0077 ]] || { echo "runs under umask $(umask), not 0077" >&2; exit 1; } ;;
esac
echo "builder: $(id -un), umask $(umask), CapEff $(sed -n 's/^CapEff:\t//p' /proc/self/status)"
BUILDER
chmod 644 "$work/builder.sh"

# `run_suite NAME FOLDER COMMAND...`: runs the test workflow in FOLDER
# through COMMAND, which is given the shell command to run, once
# builder.sh has found the builder to be NAME.
run_suite() {
  local name=$1 folder=$2
  shift 2
  if ! (cd "$folder" && "$@" "bash '$work/builder.sh' $name && cmake --workflow --preset test" \
      >"$work/$name.log" 2>&1); then
    tail -n 40 "$work/$name.log" >&2
    echo "$name: the test workflow failed; the last lines of its log are above" >&2
    return 1
  fi
  echo "$name: $(grep -m 1 '^builder: ' "$work/$name.log")"
  echo "$name: $(grep -E '^[0-9]+% tests passed' "$work/$name.log")"
}

# The builder checks fail where the builder is another.
nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
for wrong in "bash $work/builder.sh without-cap-sys-admin" \
    "bash $work/builder.sh nobody-umask-077" \
    "${nobody[*]} bash -c 'umask 022 && bash $work/builder.sh nobody-umask-077'" \
    "bash -c 'umask 077 && bash $work/builder.sh nobody-umask-077'"; do
  if (cd "$work" && eval "$wrong") >/dev/null 2>&1; then
    echo "builder.sh passed a builder that it must fail: $wrong" >&2
    exit 1
  fi
done

mkdir "$work/root"
export_checkout "$work/root/progression-suffix"
PROGRESSION_SUFFIX_REQUIRE_TOOLS=1 run_suite without-cap-sys-admin \
  "$work/root/progression-suffix" capsh --drop=cap_sys_admin -- -c

folder="$work/nobody/with space/progression-suffix"
mkdir -p "$work/nobody/home" "${folder%/*}"
export_checkout "$folder"
chown -R nobody:nogroup "$work/nobody"
run_suite nobody-umask-077 "$folder" "${nobody[@]}" \
  env -u PROGRESSION_SUFFIX_REQUIRE_TOOLS HOME="$work/nobody/home" bash -c 'umask 077 && eval "$0"'
