#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `readme_install_test.sh SOURCE`: runs the `sh` blocks of the README's
# Install section as they stand, in an export of the source (so that the
# build trees that they make are not the caller's), with `sudo` running
# its command as the user into a DESTDIR of the test's own, and `apt` only
# simulating the install of the Debian package, as far as a test can go
# without changing the machine. After the blocks that install, the DESTDIR
# must hold the filter, stripped, and its man page, and the filter must
# answer the bundled sample; after the one that uninstalls, nothing.
set -euo pipefail
source "$(dirname "$0")/need_tools.sh"
source "$(dirname "$0")/export_source.sh"
source "$(dirname "$0")/binary_checks.sh"
need_tools git ninja apt-get dpkg-deb dpkg-shlibdeps file readelf
source=$(cd "$1" && pwd)
git -C "$source" rev-parse 2>/dev/null || skip_test "needs a git checkout to export the source from"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$source" && export_source "$work/source")
root=$work/root
mkdir "$root"

# The Install section's blocks, each ended by a line of its own.
blocks=$(awk '/^## / { inside = ($0 == "## Install") }
  inside && /^```sh$/ { block = 1; next }
  block && /^```$/ { block = 0; print "\036"; next }
  block { print }' "$source/README.md")
IFS=$'\036' read -r -d '' -a block_list <<<"$blocks" || true

# `run_block TEXT`: runs one block from the source's top folder.
run_block() {
  local output
  if ! output=$(cd "$work/source" && root=$root bash -euo pipefail -c '
      sudo() { DESTDIR=$root "$@"; }
      apt() { command apt-get --simulate "$@"; }
      '"$1" 2>&1); then
    printf 'this block of the README failed:\n%s\n--- it printed:\n%s\n' "$1" "$output" >&2
    exit 1
  fi
  last_output=$output
}

installed=0 uninstalled=0 simulated=0 ran=0
for block in "${block_list[@]}"; do
  [[ -z ${block//$'\n'/} ]] && continue
  run_block "$block"
  ran=$((ran + 1))
  if [[ $block == *"apt install"* ]]; then
    [[ $last_output == *"Inst progression-suffix"* ]] || {
      printf 'apt would not install the package:\n%s\n' "$last_output" >&2
      exit 1
    }
    simulated=1
  elif [[ $block == *"--target uninstall"* ]]; then
    left=$(cd "$root" && find . -mindepth 1)
    [[ -z $left ]] || { printf 'the uninstall left:\n%s\n' "$left" >&2; exit 1; }
    uninstalled=1
  elif [[ $block == *"cmake --install"* ]]; then
    binary=$(find "$root" -path '*/bin/progression-suffix')
    page=$(find "$root" -name progression-suffix.1.gz)
    [[ -n $binary && -n $page ]] || { echo "the install wrote no filter or man page" >&2; exit 1; }
    check_stripped "$binary"
    check_answers_sample "$binary"
    installed=1
  fi
done
if ((!installed || !uninstalled || !simulated)); then
  echo "the Install section lacks a block that installs, uninstalls or makes the package" >&2
  exit 1
fi
echo "the README's Install section: $ran blocks run"
