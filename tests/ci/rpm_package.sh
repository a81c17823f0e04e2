#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Builds the project as Fedora's mock would: `rpmbuild -ba` with
# packaging/rpm/progression-suffix.spec and the `dist` target's
# tarball, as an unprivileged user in a clean root that holds rpm, rpmlint
# and the Debian packages that stand for the .spec file's BuildRequires
# alone. Debian's rpm has neither Fedora's flags nor its %cmake, so
# packaging/rpm/macros.fedora gives them. %check runs the test suite after
# %install, as every RPM build does. rpmlint must find nothing in the .spec
# file and the packages but what rpmlint.toml filters, each finding there
# with its reason. The package must hold the binary, its man page, the
# licence and the docs; rpm's post-install steps must have run without a
# word, the binary stripped and its symbols in the -debuginfo package; the
# binary must be hardened, built with all of Fedora's flags and with its
# _FORTIFY_SOURCE=3 and no other level, and answer the bundled sample.
# --nodeps: Debian's rpm database is empty, so no build dependency can be
# found in it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/binary_checks.sh
need_tools rpm rpm2cpio cpio hardening-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
packaging=packaging/rpm
rpm_spec=progression-suffix.spec
released=$(sed -n 's/^Version: *//p' "$packaging/$rpm_spec")

# The Debian package that stands for each Fedora one the spec declares.
declare -A debian_name=([cmake]=cmake [gcc-c++]=g++ [gtest-devel]=libgtest-dev [make]=make)
declared=$(sed -n 's/^BuildRequires: *\([^ ]*\).*/\1/p' "$packaging/$rpm_spec")
# file, which every Fedora buildroot holds, for rpm's strip steps, and
# elfutils, whose eu-strip find-debuginfo runs.
# shellcheck disable=SC2086 # one word per package
packages=rpm,rpmlint,file,elfutils,$(debian_packages debian_name $declared)

mkdir "$work/rpm-build"
version=$(release_version "$(make_source_release "$work/rpm-build")")
cp "$packaging"/{"$rpm_spec",macros.fedora,rpmlint.toml} "$work/rpm-build/"
if [[ $version != "$released" ]]; then
  # A snapshot: packaged as its own version, as a packager would.
  sed -i -e "s/^Version: .*/Version:        $version/" \
    -e "/^%changelog/{n;h;s/ - [^ ]*\$/ - $version-1/p;s/.*/- Snapshot $version/p;s/.*//p;g}" \
    "$work/rpm-build/$rpm_spec"
fi
# rpmlint fails on errors alone; its summary line shows the warnings too.
# It checks what the packaging makes: the spec, the source package and the
# binary package, not the debug packages, which are rpm's own.
cat >"$work/rpm-build/build.sh" <<BUILD
set -e
rpmbuild -ba --nodeps --load macros.fedora --define "_topdir \$PWD/top" \\
  --define "_sourcedir \$PWD" $rpm_spec
rpmlint -c rpmlint.toml $rpm_spec top/SRPMS/*.rpm top/RPMS/*/progression-suffix-[0-9]*.rpm \\
  >rpmlint.txt 2>&1 ||
  echo "rpmlint ended with status \$?" >>rpmlint.txt
BUILD
build_in_clean_root fedora "$packages" "$work/rpm-build" "$work/build.log"
grep -E '^[0-9]+% tests passed' "$work/build.log"

shopt -s nullglob
top=$work/rpm-build/top
binary_rpm=("$top"/RPMS/*/progression-suffix-"$version"-*.rpm)
source_rpm=("$top"/SRPMS/progression-suffix-"$version"-*.src.rpm)
debuginfo_rpm=("$top"/RPMS/*/progression-suffix-debuginfo-"$version"-*.rpm)
if ((${#binary_rpm[@]} != 1 || ${#source_rpm[@]} != 1 || ${#debuginfo_rpm[@]} != 1)); then
  echo "expected one binary, one -debuginfo and one source package, found:" \
    "$top"/*RPMS/*/*.rpm >&2
  exit 1
fi
echo "rpmlint:"
cat "$work/rpm-build/rpmlint.txt"
if [[ $(tail -n 1 "$work/rpm-build/rpmlint.txt") != *' 0 errors, 0 warnings'* ]]; then
  echo "rpmlint found the above" >&2
  exit 1
fi

files=$(rpm -qlp "${binary_rpm[0]}" 2>/dev/null)
for file in /usr/bin/progression-suffix /usr/share/man/man1/progression-suffix.1.gz \
    "/usr/share/licenses/progression-suffix-$version/LICENSE" \
    "/usr/share/doc/progression-suffix-$version/README.md" \
    "/usr/share/doc/progression-suffix-$version/NEWS"; do
  [[ $'\n'$files$'\n' == *$'\n'$file$'\n'* ]] || { echo "the package lacks $file" >&2; exit 1; }
done

mkdir "$work/root"
rpm2cpio "${binary_rpm[0]}" >"$work/payload.cpio"
(cd "$work/root" && cpio -idm --quiet <"$work/payload.cpio")
binary=$work/root/usr/bin/progression-suffix
# Stripped by rpm's own steps, as on Fedora: find-debuginfo moved the
# symbols into the -debuginfo package. And rpm's post-install steps, which
# are silent when they work, printed nothing but the build script's trace
# of them (a step that fails need not fail the build).
check_stripped "$binary"
steps=$(sed -n '/^+ .*\/brp-compress /,/^Executing(%check)/p' "$work/build.log")
if [[ -z $steps ]]; then
  sed -n '/^Executing(%install)/,/^Executing(%check)/p' "$work/build.log" | tail -n 30 >&2
  echo "the end of %install above shows no post-install step of rpm's" >&2
  exit 1
fi
if grep -v -e '^+ ' -e '^Executing(%check)' <<<"$steps"; then
  echo "rpm's post-install steps printed the above" >&2
  exit 1
fi
check_hardened "$binary"
# The compile lines of the project's own sources, which the verbose build
# writes to the log, must name level 3 alone.
compile_lines=$(grep -E -e '-c [^ ]*src/(a|progression_suffix)\.cpp' "$work/build.log" || true)
if [[ -z $compile_lines ]]; then
  echo "the build log shows no compile line of the project's sources" >&2
  exit 1
fi
# Each holds Fedora's flags whole, as %cmake takes them from the macros.
fedora_flags=$(rpm --load "$packaging/macros.fedora" --eval '%{build_cxxflags}')
while IFS= read -r line; do
  if [[ $line != *"$fedora_flags"* ]]; then
    printf "a compile line lacks Fedora's flags (%s):\n%s\n" "$fedora_flags" "$line" >&2
    exit 1
  fi
done <<<"$compile_lines"
check_fortify_level 3 <<<"$compile_lines"
check_answers_sample "$binary"
echo "built ${binary_rpm[0]##*/} and ${source_rpm[0]##*/}"
