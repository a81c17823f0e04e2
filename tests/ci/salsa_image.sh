# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run Salsa CI's jobs with the tools that Salsa
# CI's images hold, unstable's, and Debian 12's build with Debian 12's: a
# root of the suite, the image, made once in a run, and entered as a
# container is, so that sbuild's unshare mode can make its own namespaces
# inside it. Needs root, and package_build.sh.

# `make_salsa_image IMAGE SHARED SUITE PACKAGES`: a root of SUITE in the
# folder IMAGE that holds PACKAGES beside sbuild and what its unshare mode
# needs (mmdebstrap, uidmap, mount, and iproute2 for its network
# namespace); its /root/.cache/sbuild, where sbuild looks for its root
# tarballs, is in SHARED/sbuild, and SHARED/sources holds the apt lines of
# its mirror. Inside, root has a range of subordinate ids, which sbuild's
# unshare mode maps its build user from.
make_salsa_image() {
  local image=$1 shared=$2 options
  readarray -t options < <(suite_options "$3")
  mkdir -p "$shared/sbuild"
  debian_sources "$3" >"$shared/sources"
  mmdebstrap --quiet --variant=apt --include="sbuild,mmdebstrap,uidmap,mount,iproute2${4:+,$4}" \
    "${options[@]}" \
    --customize-hook='echo "127.0.1.1 $(hostname)" >>"$1/etc/hosts"' \
    --customize-hook='echo root:100000:65536 >"$1/etc/subuid"' \
    --customize-hook='echo root:100000:65536 >"$1/etc/subgid"' \
    --customize-hook='mkdir -p "$1/root/.cache" && ln -s /shared/sbuild "$1/root/.cache/sbuild"' \
    "$3" "$image" - <"$shared/sources"
}

# `in_salsa_image IMAGE SHARED COMMAND`: the shell COMMAND, run as root in
# IMAGE from /shared, where SHARED is bound. The image is entered in new
# mount and pid namespaces by pivot_root, not chroot: the kernel refuses a
# new user namespace to a chrooted process, and sbuild's unshare mode needs
# one. Many may run at once in one image.
in_salsa_image() {
  unshare --mount --pid --fork --propagation private bash -c '
    set -e
    image=$1
    mount --bind "$image" "$image"
    mount -t proc proc "$image/proc"
    mount --rbind /dev "$image/dev"
    mount --rbind /sys "$image/sys"
    mount -t tmpfs tmpfs "$image/tmp"
    mkdir -p "$image/shared" "$image/run/old-root"
    mount --bind "$2" "$image/shared"
    cd "$image"
    pivot_root . run/old-root
    umount -l /run/old-root
    cd /shared
    exec env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 bash -c "$3"
  ' in_salsa_image "$@"
}

# `image_tarball IMAGE SHARED SUITE VARIANT ARCHITECTURE FILE`: a root
# tarball of SUITE for ARCHITECTURE, of mmdebstrap's VARIANT, made in IMAGE
# as Salsa CI makes sbuild's, in SHARED/sbuild/FILE.
image_tarball() {
  in_salsa_image "$1" "$2" "mmdebstrap --quiet --skip=output/dev --variant=$4 \
    --architectures=$5 --aptopt='Acquire::Check-Valid-Until \"false\"' $3 \
    /shared/sbuild/$6 - </shared/sources"
}
