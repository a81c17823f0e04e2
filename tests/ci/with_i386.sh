#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `with_i386.sh COMMAND...`: runs COMMAND on a machine that executes 32-bit
# x86 programs. Where the kernel runs them itself (IA32 emulation), COMMAND
# runs as it is; where it cannot (some hypervisors and sandboxes, kernels
# built or booted without it), qemu-user's static i386 interpreter is
# registered with binfmt_misc for the run, under a name of its own, and
# removed after, as is a binfmt_misc mount made for it once no other run's
# entry is left. Debian's qemu-user-static registers none for i386 on an
# amd64 host. With PROGRESSION_SUFFIX_I386=emulated the emulated way is
# taken even where the kernel could run them, and the probe fails as on a
# kernel that cannot, so that CI proves both ways, and a whole run of CI
# can be tried as on such a machine.
# Prints which way ran, and why, and gives COMMAND the way in
# PROGRESSION_SUFFIX_I386_WAY (native or emulated). Needs root for the
# emulated way.
# `with_i386.sh --probe`: says whether 32-bit x86 programs run natively
# here, and why, and fails where they do not.
set -euo pipefail
way=${PROGRESSION_SUFFIX_I386:-}
binfmt=/proc/sys/fs/binfmt_misc
entry=$binfmt/progression-suffix-i386-$$
interpreter=/usr/bin/qemu-i386-static

# `native`: the kernel runs 32-bit x86 programs itself, as arch-test tells
# with qemu turned off. While another run's entry is registered, every such
# program on the machine goes through qemu-user, and so the probe fails
# for a reason that it names.
native() {
  local others
  if [[ $way == emulated ]]; then
    echo "i386: PROGRESSION_SUFFIX_I386=emulated: taken as a kernel that runs no 32-bit x86" \
      "program itself"
    return 1
  fi
  if arch-test -n i386 >/dev/null; then
    echo "i386: 32-bit x86 programs run natively on this kernel"
    return 0
  fi
  others=$(compgen -G "$binfmt/progression-suffix-i386-*" | grep -v -x -F "$entry" |
    sed 's|.*/||' | paste -sd' ') || true
  if [[ -n $others ]]; then
    echo "i386: another run's emulated entry ($others) is registered with binfmt_misc; while" \
      "it is, every 32-bit x86 program here runs through qemu-user, natively or not"
  else
    echo "i386: this kernel runs no 32-bit x86 program itself"
  fi
  return 1
}

if [[ ${1:-} == --probe ]]; then
  native
  exit
fi
if [[ $way != emulated ]] && native; then
  export PROGRESSION_SUFFIX_I386_WAY=native
  exec "$@"
fi
if [[ $way != emulated && $way != "" ]]; then
  echo "PROGRESSION_SUFFIX_I386 is '$way'; it is 'emulated' or unset" >&2
  exit 2
fi
if [[ ! -x $interpreter ]]; then
  echo "i386: this kernel runs no 32-bit x86 program, and $interpreter (qemu-user-static)" \
    "is missing" >&2
  exit 1
fi

# Runs beside each other take turns at the mount and the registration; the
# last one to end undoes the mount, if one of them made it.
lock=/run/progression-suffix-i386.lock mounted=/run/progression-suffix-i386.mounted
exec 9>"$lock"
cleanup() {
  flock 9
  [[ -e $entry ]] && echo -1 >"$entry"
  if ! compgen -G "$binfmt/progression-suffix-i386-*" >/dev/null; then
    if [[ -e $mounted ]]; then
      umount "$binfmt"
      rm -f "$mounted"
    fi
    rm -f "$lock"
  fi
  return 0
}
trap cleanup EXIT
flock 9
if [[ ! -e $binfmt/register ]]; then
  mount -t binfmt_misc binfmt_misc "$binfmt"
  touch "$mounted"
fi
# The ELF header of an i386 executable or shared object, as qemu's own
# binfmt configuration gives it; F opens the interpreter now, so that it
# also serves programs inside a chroot.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
printf '%s' ":${entry##*/}:M::$magic:$mask:$interpreter:F" >"$binfmt/register"
if ! arch-test i386 >/dev/null || arch-test -n i386 >/dev/null; then
  echo "i386: 32-bit x86 programs do not run under $interpreter" >&2
  exit 1
fi
flock -u 9
echo "i386: 32-bit x86 programs run emulated by $interpreter, registered with binfmt_misc"
PROGRESSION_SUFFIX_I386_WAY=emulated "$@"
