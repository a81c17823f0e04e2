#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# The project on arm64, as a native machine runs it. qemu-user cannot tell
# this: each program it runs is a host process, whose /proc shows the
# host's system calls. So the filter (Release, hardened) and its end-to-end
# tests are cross-built with g++ through the project's own CMake, the
# filter with clang as well, both under -Werror, in a clean root with arm64
# as a foreign architecture (the cross compiler cannot be installed beside
# g++-multilib, which CI needs); then the tests run in a full-system
# emulated arm64 machine with Debian's kernel, booted from an initramfs of
# our own: busybox, the C and C++ runtime, and the test binaries at the
# paths they were built for (in the writable root that the initramfs
# becomes, /tmp included). The packages of the arm64 machine are only
# unpacked, never installed, which keeps it cheap to make. Each binary
# must be an arm64 program whose compile lines hold every hardening flag
# that its compiler takes for arm64, and a control run of the tests
# against a filter that answers nothing must fail, so that a failure would
# show.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/export_source.sh
source tests/binary_checks.sh
need_tools qemu-system-aarch64 cpio gzip
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arm64=$work/arm64

mmdebstrap --quiet --variant=extract --architectures=arm64 \
  --include=libstdc++6,busybox-static,linux-image-arm64 \
  bookworm "$arm64" - <<<"$(debian_sources bookworm)"

folder=$work/arm64-build
mkdir "$folder"
export_source "$folder/progression-suffix"
cat >"$folder/build.sh" <<'BUILD'
set -euo pipefail
cd progression-suffix
cross=(-G Ninja -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
  -DCMAKE_BUILD_TYPE=Release -DPROGRESSION_SUFFIX_WERROR=ON)
# GoogleTest from the root's arm64 packages; the emulator runs the test
# binary once at build time, to list its tests.
cmake -S . -B build/gcc -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ "${cross[@]}" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="qemu-aarch64;-L;/usr/aarch64-linux-gnu" >/dev/null
cmake --build build/gcc --target filter_test
cmake -S . -B build/clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_COMPILER_TARGET=aarch64-linux-gnu -DBUILD_TESTING=OFF "${cross[@]}" >/dev/null
cmake --build build/clang
for build in gcc clang; do
  echo "$build: $(file -b "build/$build/progression-suffix" | cut -d, -f1-2)"
done
BUILD
build_in_clean_root arm64-cross \
  g++-aarch64-linux-gnu,clang,cmake,ninja-build,qemu-user,file,libgtest-dev:arm64 \
  "$folder" "$work/build.log" bookworm "$(dpkg --print-architecture),arm64"
grep -E '^(gcc|clang): ' "$work/build.log"
for build in gcc clang; do
  if ! grep -q -E "^$build: ELF 64-bit LSB [a-z ]*executable, ARM aarch64$" "$work/build.log"; then
    echo "the $build build did not make an arm64 filter" >&2
    exit 1
  fi
done
# The tree as the root held it, in the builder's home: the binaries look
# for each other and for the bundled sample at its paths.
inside=/home/builder/${folder##*/}/progression-suffix
built=$folder/progression-suffix
# Every hardening flag that each compiler takes for arm64 (clang 14 takes
# no stack clash protection there) reached the filter's compile lines.
check_compile_flags -fstack-protector-strong -fstack-clash-protection \
  -mbranch-protection=standard <"$built/build/gcc/compile_commands.json"
check_compile_flags -fstack-protector-strong -mbranch-protection=standard \
  <"$built/build/clang/compile_commands.json"

initramfs=$work/initramfs
mkdir -p "$initramfs"/{bin,dev,proc,sys,tmp,lib/aarch64-linux-gnu}
cp "$arm64/bin/busybox" "$initramfs/bin/"
for library in ld-linux-aarch64.so.1 libc.so.6 libm.so.6 libgcc_s.so.1 libstdc++.so.6; do
  cp -L "$(find "$arm64/lib" "$arm64/usr/lib" -name "$library" -print -quit)" \
    "$initramfs/lib/aarch64-linux-gnu/"
done
ln -s aarch64-linux-gnu/ld-linux-aarch64.so.1 "$initramfs/lib/ld-linux-aarch64.so.1"
for file in build/gcc/progression-suffix build/gcc/tests/filter_test examples/*; do
  mkdir -p "$initramfs$inside/${file%/*}"
  cp "$built/$file" "$initramfs$inside/$file"
done
cat >"$initramfs/init" <<EOF
#!/bin/busybox sh
/bin/busybox --install -s /bin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts
mount -t devpts devpts /dev/pts
export PATH=/bin HOME=/tmp
echo "machine: \$(uname -m), Linux \$(uname -r)"
# \`suite LABEL BINARY [FILTER]\`: the end-to-end tests against BINARY, and
# their exit status. The control runs through it as the suite does: a
# failure that the status lost there would show in the control's status.
suite() {
  PROGRESSION_SUFFIX_BINARY=\$2 "$inside/build/gcc/tests/filter_test" --gtest_color=no \
    --gtest_filter="\${3:-*}" >"/tmp/\$1.log" 2>&1
  echo "\$1 exit status: \$?"
}
cd /tmp
suite filter_test "$inside/build/gcc/progression-suffix"
cat /tmp/filter_test.log
suite control /bin/false 'Grammar/*'
poweroff -f
EOF
chmod +x "$initramfs/init"
(cd "$initramfs" && find . | cpio --quiet -o -H newc) | gzip -1 >"$work/initramfs.gz"

# Ends by itself: init powers the machine off, and should it die instead,
# the kernel panics and the machine does not reboot.
timeout 1800 qemu-system-aarch64 -M virt -cpu cortex-a57 -smp 2 -m 2048 -display none -nic none \
  -monitor none -serial "file:$work/serial.log" -no-reboot \
  -kernel "$(find "$arm64/boot" -name 'vmlinuz-*' -print -quit)" -initrd "$work/initramfs.gz" \
  -append "console=ttyAMA0 panic=-1 quiet" </dev/null || true
# The serial console ends its lines with a carriage return as well.
tr -d '\r' <"$work/serial.log" >"$work/console.log"
# `passed CONSOLE`: the console shows an arm64 machine whose suite passed
# and whose control failed.
passed() {
  grep -q '^machine: aarch64' "$1" && grep -q '^filter_test exit status: 0$' "$1" &&
    grep -q '^control exit status: [1-9][0-9]*$' "$1"
}
if ! passed "$work/console.log"; then
  tail -n 80 "$work/console.log" >&2
  echo "the end-to-end tests failed on the arm64 machine, or never ran; its console is above" >&2
  exit 1
fi
# The check fails a suite that fails: the same console with the suite's
# status the control's.
control=$(sed -n 's/^control exit status: //p' "$work/console.log")
sed "s/^filter_test exit status: 0$/filter_test exit status: $control/" "$work/console.log" \
  >"$work/failing.log"
if passed "$work/failing.log"; then
  echo "the arm64 check passed a console whose suite failed" >&2
  exit 1
fi
grep -E '^(machine:|\[  PASSED|\[  SKIPPED|filter_test exit|control exit)' "$work/console.log"
