# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the package tests, which build as a distribution's build
# daemon does: from the source release, in a fresh root that holds nothing
# but what the packaging declares. `make_source_release FOLDER` writes the
# `dist` target's tarball of the commit checked out into FOLDER and prints
# its path; `release_version TARBALL` prints the version that its name
# gives. `build_in_clean_root NAME PACKAGES FOLDER LOG [SUITE [ARCHES]]`
# makes a root of SUITE (by default Debian 12, bookworm) for ARCHES if
# given (mmdebstrap's comma-separated list, the native one first), with
# mmdebstrap's buildd variant (the Essential packages, apt and
# build-essential) and PACKAGES (comma-separated Debian names), from the
# mirrors of `debian_sources`, copies FOLDER into the home of an
# unprivileged user there, runs the script build.sh of FOLDER as that user
# in the copy, with no network, as build daemons do (as root instead,
# owning the copy, as pbuilder does, where PROGRESSION_SUFFIX_BUILD_USER is
# root); and copies the copy back over FOLDER. The script's output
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

release_version() {
  local name=${1##*/progression-suffix-}
  echo "${name%.tar.gz}"
}

# `debian_sources SUITE` prints the apt lines of SUITE, its updates and its
# security updates (unstable has neither), with the mirrors of Debian and of
# Debian's security archive that this machine's apt takes its packages from,
# so that a local mirror or a caching proxy serves the root as well.
debian_sources() {
  local suite=$1 archive security
  archive=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' 'Created-By: Packages' |
    sort -u | head -n 1)
  security=$(apt-get indextargets --format '$(REPO_URI)' 'Label: Debian-Security' \
    'Created-By: Packages' | sort -u | head -n 1)
  if [[ -z $archive ]]; then
    echo "no Debian mirror in this machine's apt configuration to make a root from" >&2
    return 1
  fi
  echo "deb $archive $suite main"
  [[ $suite == sid ]] && return 0
  echo "deb $archive $suite-updates main"
  if [[ -z $security ]]; then
    echo "no mirror of Debian's security archive in this machine's apt configuration" >&2
    return 1
  fi
  echo "deb $security $suite-security main"
}

# `suite_options SUITE` prints mmdebstrap's options for a root of SUITE, one
# a line. Its packages are installed with dpkg under eatmydata, whose hooks
# take it out again before the root is used: the syncs that it skips would
# only slow a root that is thrown away after. Unstable's Release file may
# be past its Valid-Until on a mirror that is not kept up to date; its
# packages are taken all the same, for this suite alone.
suite_options() {
  echo --hook-dir=/usr/share/mmdebstrap/hooks/eatmydata
  [[ $1 == sid ]] && echo '--aptopt=Acquire::Check-Valid-Until "false"'
  return 0
}

# `run_in_fresh_root SUITE PACKAGES FOLDER LOG COMMAND`: COMMAND, a shell
# command, run as root, with the network, in a copy of FOLDER inside a
# fresh root of SUITE that holds apt, the Essential packages and PACKAGES,
# made by mmdebstrap and removed after; the copy then replaces FOLDER, and
# the output goes to LOG. Returns COMMAND's status.
run_in_fresh_root() {
  local suite=$1 packages=$2 folder=$3 log=$4 command=$5 options status_file
  readarray -t options < <(suite_options "$suite")
  status_file=$(mktemp)
  echo 0 >"$status_file"
  mmdebstrap --quiet --variant=apt --include="$packages" "${options[@]}" \
    --customize-hook="copy-in $folder /root" \
    --customize-hook="chroot \"\$1\" sh -c 'cd /root/${folder##*/} && $command' >$log 2>&1 \
      || echo \$? >$status_file" \
    --customize-hook="copy-out /root/${folder##*/} ${folder%/*}" \
    "$suite" /dev/null - <<<"$(debian_sources "$suite")"
  local status
  status=$(cat "$status_file")
  rm -f "$status_file"
  return "$status"
}

build_in_clean_root() {
  local name=$1 packages=$2 folder=$3 log=$4 suite=${5:-bookworm} cache started status=0
  local inside=/home/builder/${folder##*/} sources options=()
  local user=${PROGRESSION_SUFFIX_BUILD_USER:-builder} home=/home/builder
  [[ $user == root ]] && home=/root
  sources=$(debian_sources "$suite")
  readarray -t options < <(suite_options "$suite")
  [[ -n ${6:-} ]] && options+=(--architectures="$6")
  cache=${PROGRESSION_SUFFIX_APT_CACHE:-$(mktemp -d)}
  started=$(date +%s)
  echo "$name: making a root with $packages"
  mmdebstrap --quiet --variant=buildd --include="$packages" --skip=essential/unlink \
    "${options[@]}" \
    --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
    --setup-hook="sync-in $cache /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    --customize-hook="echo \"$name: root made in \$((\$(date +%s) - $started)) s\"" \
    --customize-hook="echo \"$name: the root's packages:\" \$(chroot \"\$1\" dpkg-query -W \
      -f='\${Package}\n' | sort)" \
    --customize-hook='chroot "$1" useradd --create-home builder' \
    --customize-hook="copy-in $folder /home/builder" \
    --customize-hook='chroot "$1" chown -R builder:builder /home/builder' \
    --customize-hook="chroot \"\$1\" chown -R $user:$user $inside" \
    --customize-hook="echo \"$name: building as $user\"" \
    --customize-hook="unshare --net chroot --userspec=$user:$user \"\$1\" env -i \
      HOME=$home PATH=/usr/bin:/bin LANG=C.UTF-8 bash -c 'cd $inside && bash build.sh' \
      >$log 2>&1" \
    --customize-hook="copy-out $inside ${folder%/*}" \
    "$suite" /dev/null - <<<"$sources" || status=$?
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
