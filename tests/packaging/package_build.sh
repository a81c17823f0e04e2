# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the package tests, which build as a distribution's build
# daemon does: from the source release, in a fresh root that holds nothing
# but what the packaging declares. `make_source_release FOLDER` writes the
# `dist` target's tarball of the commit checked out into FOLDER and prints
# its path. `build_in_clean_root NAME PACKAGES FOLDER LOG` makes a root of
# Debian 12 with mmdebstrap's buildd variant (the Essential packages, apt
# and build-essential) and PACKAGES (comma-separated Debian names), copies
# FOLDER into the home of an unprivileged user there, runs the script
# build.sh of FOLDER as that user in the copy, with no network, as build
# daemons do, and copies the copy back over FOLDER. The script's output
# goes to LOG. The root is made in a temporary folder of mmdebstrap's own,
# which it mounts and removes, whether or not the build succeeds: nothing
# is left mounted, running or in the work tree. Where
# PROGRESSION_SUFFIX_APT_CACHE names a folder, the packages downloaded are
# kept there for the next root, as CI does for its three. Needs root, as
# mmdebstrap's root mode does.
source "$(dirname "${BASH_SOURCE[0]}")/../need_tools.sh"
need_tools mmdebstrap git
((EUID == 0)) || skip_test "mmdebstrap makes the build root as root"

make_source_release() {
  local tree
  tree=$(mktemp -d)
  cmake -S . -B "$tree" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$tree" --target dist >/dev/null
  mv "$tree"/progression-suffix-*.tar.gz "$1/"
  rm -rf "$tree"
  echo "$1"/progression-suffix-*.tar.gz
}

build_in_clean_root() {
  local name=$1 packages=$2 folder=$3 log=$4 cache started status=0
  local inside=/home/builder/${folder##*/}
  cache=${PROGRESSION_SUFFIX_APT_CACHE:-$(mktemp -d)}
  started=$(date +%s)
  echo "$name: making a root with $packages"
  mmdebstrap --quiet --variant=buildd --include="$packages" --skip=essential/unlink \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook="sync-in $cache /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    --customize-hook="echo \"$name: root made in \$((\$(date +%s) - $started)) s\"" \
    --customize-hook="echo \"$name: the root's packages:\" \$(chroot \"\$1\" dpkg-query -W \
      -f='\${Package}\n' | sort)" \
    --customize-hook='chroot "$1" useradd --create-home builder' \
    --customize-hook="copy-in $folder /home/builder" \
    --customize-hook='chroot "$1" chown -R builder:builder /home/builder' \
    --customize-hook="unshare --net chroot --userspec=builder:builder \"\$1\" env -i \
      HOME=/home/builder PATH=/usr/bin:/bin LANG=C.UTF-8 bash -c 'cd $inside && bash build.sh' \
      >$log 2>&1" \
    --customize-hook="copy-out $inside ${folder%/*}" \
    bookworm /dev/null \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian bookworm-updates main" \
    "deb http://deb.debian.org/debian-security bookworm-security main" || status=$?
  [[ -n ${PROGRESSION_SUFFIX_APT_CACHE:-} ]] || rm -rf "$cache"
  if ((status != 0)); then
    if [[ -f $log ]]; then
      tail -n 60 "$log" >&2
      echo "$name: the build in the clean root failed; the last lines of its log are above" >&2
    else
      echo "$name: the clean root could not be made" >&2
    fi
    return 1
  fi
  echo "$name: root made and build run in $(($(date +%s) - started)) s"
}
