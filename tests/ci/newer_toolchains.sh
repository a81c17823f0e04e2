#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `newer_toolchains.sh SUITE`: the project as a contributor on a newer
# Debian (trixie, sid) builds it, with that release's compilers and tools,
# in a clean root that holds them and nothing else. There, as an
# unprivileged user without network, on a git checkout of the work tree:
# the README's Quick start, the test workflow with clang as well, both with
# every optional tool required, the format and lint checks, the package
# workflow with the hardening check, and every other preset configured and
# built, all with warnings as errors; the two test workflows must report
# g++ and clang as their compilers. Prints each
# step's duration; any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/export_source.sh
suite=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/$suite"
export_checkout "$work/$suite/progression-suffix"
cat >"$work/$suite/build.sh" <<'EOF'
set -euo pipefail
cd progression-suffix
step() {
  local start=$SECONDS
  "$@"
  echo "=== $((SECONDS - start)) s: $*"
}
g++ --version | head -n 1
clang++ --version | head -n 1
cmake --version | head -n 1
# The compiler that configured the dev build, as CMake identified it.
compiler() {
  echo "test workflow compiler: $(sed -n 's/^set(CMAKE_CXX_COMPILER_ID "\(.*\)")$/\1/p' \
    build/dev/CMakeFiles/*/CMakeCXXCompiler.cmake)"
}
export PROGRESSION_SUFFIX_REQUIRE_TOOLS=1
# Warnings are errors here too, where the presets that users build leave
# them warnings; the cache keeps the setting through each workflow.
cmake --preset release -DPROGRESSION_SUFFIX_WERROR=ON >/dev/null
step cmake --workflow --preset example
step cmake --workflow --preset test
compiler
step cmake --build --preset dev --target format-check lint
rm -rf build
CXX=clang++ step cmake --workflow --preset test
compiler
rm -rf build
cmake --preset package -DPROGRESSION_SUFFIX_WERROR=ON >/dev/null
step cmake --workflow --preset package
step bash tests/ci/hardening_check.sh build/package/progression-suffix_*.deb
source tests/binary_checks.sh
check_compile_flags "${x86_64_hardening_flags[@]}" <build/package/compile_commands.json
for preset in libcxx sanitize fuzz bench i386; do
  step cmake --preset "$preset"
  step cmake --build --preset "$preset"
done
EOF
# The suite's tools, as .ci/run installs them, by names that every release
# has, and that release's hardening-check (devscripts); valgrind and
# qemu-user only run builds that CI runs on the host.
packages=cmake,ninja-build,g++,clang,libclang-rt-dev,libgtest-dev,libbenchmark-dev,clang-format
packages+=,clang-tidy,cppcheck,groff-base,man-db,mandoc,dpkg-dev,libc++-dev,libc++abi-dev
packages+=,g++-multilib,file,lintian,devscripts,linux-perf,git
build_in_clean_root "$suite" "$packages" "$work/$suite" "$work/build.log" "$suite"
grep -E '^(=== |g\+\+ |.*clang version|cmake version|test workflow compiler)' "$work/build.log"
if [[ $(sed -n 's/^test workflow compiler: //p' "$work/build.log" | paste -sd' ') != "GNU Clang" ]]; then
  echo "the two test workflows did not run with g++ and then with clang" >&2
  exit 1
fi
