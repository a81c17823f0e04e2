#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `debian_package.sh SUITE`: builds the snapshot of the commit checked out
# as Debian's build daemons would, in a clean root of SUITE (bookworm,
# trixie or sid): the `dist` target's tarball becomes the .orig.tar.gz, and
# packaging/debian/ is added as its debian/, with a changelog entry for the
# snapshot's version. `dpkg-source -b` makes the source package, and the
# suite's own sbuild, in unshare mode in an image of the suite's tools,
# builds its binaries, as the suite's build daemons did; outside sid, then
# again with the nocheck profile, in a root without GoogleTest. The build
# must yield the package and its -dbgsym package; the package must hold
# NEWS as its upstream changelog, the README and the examples, and its
# filter must be hardened and, where SUITE is the machine's, answer the
# bundled sample.
# Where PROGRESSION_SUFFIX_PACKAGING_REPO names a packaging repository (as
# tests/ci/salsa.sh, which picks the jobs, sets it), `debian_package.sh
# sid` runs Salsa CI's jobs on it instead, each ending on a line
# `salsa-ci: JOB: passed (VERSION: ...)` or `salsa-ci: JOB: failed: REASON
# (logs: FOLDER)`, the builds by unstable's sbuild in unshare mode, in an
# image of unstable's tools (tests/ci/salsa_image.sh); `debian_package.sh
# sid i386` runs build i386 and autopkgtest i386 alone, which need a
# machine that executes 32-bit x86 programs (tests/ci/with_i386.sh). Every
# run's logs stay in a folder of build/salsa-ci/ (or of
# PROGRESSION_SUFFIX_SALSA_LOGS).
set -euo pipefail
cd "$(dirname "$0")/../.."
source tests/ci/package_build.sh
source tests/binary_checks.sh
source tests/release_tarball.sh
source tests/ci/salsa_image.sh
source tests/ci/salsa_rules.sh
source tests/ci/steps.sh
need_tools dpkg-source dpkg-parsechangelog hardening-check dpkg-deb file \
  dpkg-scanpackages
suite=$1 architecture=${2:-}
repo=${PROGRESSION_SUFFIX_PACKAGING_REPO:-}
salsa=false salsa_prefix=''
[[ $suite != sid || -z $repo ]] || salsa=true salsa_prefix='salsa-ci: '

work=$(mktemp -d)
# Every log of the run, and each tool's own output, outlive it here.
logs=${PROGRESSION_SUFFIX_SALSA_LOGS:-$PWD/build/salsa-ci}/$(date -u +%Y%m%dT%H%M%S)-$suite${architecture:+-$architecture}-$$
mkdir -p "$logs"
# `keep_logs`: the logs of $work, sbuild's .build logs, autopkgtest's and
# piuparts' output, copied into $logs.
keep_logs() {
  (cd "$work" && find . -maxdepth 4 -type f \( -name '*.log' -o -name '*.build' -o \
    -name summary -o -name '*.dehs' -o -name '*.status' -o -name '*.buildinfo' \) -size -64M \
    -print0 | xargs -0 -r cp --parents -t "$logs") 2>/dev/null || true
}

# The jobs run beside each other and beside the build (start_job). The
# script ends them however it ends, so that a failure leaves no job running
# on a removed folder and the output of each is shown.
# The jobs' output goes where the script's goes, even where the script
# ends inside a redirection.
jobs_dir=$work
exec 3>&1 4>&2
trap 'end_jobs >&3 2>&4 || true; keep_logs; rm -rf "$work"' EXIT
# `selected JOB`: sid's JOB (a job_ or check_ function's name) is to run:
# every one, unless PROGRESSION_SUFFIX_SALSA_JOBS names those to run
# (tests/ci/salsa.sh names them).
selected() {
  [[ -z ${PROGRESSION_SUFFIX_SALSA_JOBS:-} || " $PROGRESSION_SUFFIX_SALSA_JOBS " == *" $1 "* ]]
}

# `job_failed JOB REASON`: JOB's last line, and the script ends.
job_failed() {
  echo "${salsa_prefix}$1: failed: $2 (logs: $logs)" >&2
  exit 1
}
# `job_passed JOB [DETAIL]`: JOB's last line, naming the version judged.
job_passed() {
  local detail="${*:2}"
  echo "salsa-ci: $1: passed ($packaged${detail:+: $detail})"
}

if [[ -n $repo ]]; then
  # The packaging repository: its files, and its orig tarball as Salsa CI
  # takes it, from pristine-tar by gbp export-orig, or else from beside it.
  packaging=$repo/debian
  packaged=$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)
  source_name=$(dpkg-parsechangelog -l "$packaging/changelog" -S Source)
  version=${packaged#*:} version=${version%-*}
  mkdir "$work/source"
  if git -C "$repo" rev-parse -q --verify pristine-tar >/dev/null ||
      git -C "$repo" rev-parse -q --verify origin/pristine-tar >/dev/null; then
    (cd "$repo" && gbp export-orig --tarball-dir="$work/source") >"$work/export-orig.log" 2>&1 ||
      { cat "$work/export-orig.log" >&2; echo "gbp export-orig failed in $repo" >&2; exit 1; }
  else
    cp "$(compgen -G "${repo%/*}/${source_name}_$version.orig.tar.*" | head -n 1)" "$work/source/" ||
      { echo "no orig tarball on pristine-tar or beside $repo" >&2; exit 1; }
  fi
  orig=$(echo "$work/source/${source_name}_$version".orig.tar.*)
  echo "$packaged: the orig tarball's sha256 is $(sha256sum "$orig" | cut -d' ' -f1)"
  tarball=$source_name-$version.tar.gz
  tree=$work/source/$source_name-$version
  mkdir "$tree"
  tar -C "$repo" --exclude=./.git -cf - . | tar -C "$tree" -xf -
else
  # The snapshot: the source package, made as a maintainer makes it, from
  # the tarball of the commit checked out, packaged as its own version.
  packaging=packaging/debian
  mkdir "$work/source"
  tarball=$(make_source_release "$work/source")
  version=$(release_version "$tarball")
  tarball=${tarball##*/}
  orig=$work/source/progression-suffix_$version.orig.tar.gz
  mv "$work/source/$tarball" "$orig"
  tree=$work/source/progression-suffix-$version
  mkdir "$tree"
  tar -xzf "$orig" -C "$tree" --strip-components=1
  cp -r "$packaging" "$tree/debian"
  packaged=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
  if [[ ${packaged%-*} != "$version" ]]; then
    { printf 'progression-suffix (%s-1) unstable; urgency=medium\n\n' "$version"
      printf '  * Snapshot %s.\n\n' "$version"
      printf ' -- %s  %s\n\n' "$(dpkg-parsechangelog -l "$packaging/changelog" -S Maintainer)" \
        "$(date -R)"
      cat "$packaging/changelog"; } >"$tree/debian/changelog"
    packaged=$version-1
  fi
fi
settings=$(salsa_settings "$packaging/salsa-ci.yml")
# Salsa CI builds without -dbgsym packages where salsa-ci.yml says so.
dbgsyms=1 no_dbgsym=''
if $salsa && salsa_true "$(salsa_value "$settings" SALSA_CI_DISABLE_BUILD_DBGSYM)"; then
  dbgsyms=0 no_dbgsym=DEB_BUILD_OPTIONS=noautodbgsym
fi
# A page of releases that lists the release's tarball, for uscan.
mkdir -p "$work/releases"
printf '<html><body><a href="%s">%s</a></body></html>\n' "$tarball" "$tarball" \
  >"$work/releases/index.html"
# Salsa CI's jobs in unstable run with the tools of its images, in a root
# of unstable that holds them (tests/ci/salsa_image.sh), and Debian 12's
# build with Debian 12's sbuild in a root of Debian 12, as its build
# daemons built; sbuild builds in unshare mode, and autopkgtest tests in a
# root of apt and the Essential packages alone, as debci's, each from a
# root tarball made once.
image=$work/image shared=$work/shared dist=$suite
[[ $suite != sid ]] || dist=unstable
# `salsa_image ARCHITECTURE PACKAGES`: the image, with PACKAGES, and the
# root tarballs for ARCHITECTURE: sbuild's, and in unstable autopkgtest's.
salsa_image() {
  make_salsa_image "$image" "$shared" "$suite" "$2" >"$work/image.log" 2>&1 &&
    image_tarball "$image" "$shared" "$dist" buildd "$1" "$dist-$1.tar" \
      >>"$work/image.log" 2>&1 &&
    { [[ $suite != sid ]] || image_tarball "$image" "$shared" "$dist" apt "$1" \
      "autopkgtest-$dist-$1.tar" >>"$work/image.log" 2>&1; } ||
    { cat "$work/image.log" >&2; echo "the image of $suite's tools was not made" >&2; exit 1; }
  echo "$suite: $(in_salsa_image "$image" "$shared" 'sbuild --version | head -n 1')," \
    "unshare mode"
  cat >"$shared/sbuild.conf" <<'CONF'
# As Salsa CI sets sbuild up: unshare mode, and its build path.
$chroot_mode = 'unshare';
$build_path = '/build/package/';
$dsc_dir = 'package';
$run_lintian = 0;
1;
CONF
}

# `sbuild_job NAME OPTION...`: sbuild, in the image, of the source package
# in $shared/NAME, with OPTIONs and the configuration $sbuild_conf
# (sbuild.conf unless set), through the command $sbuild_through (such as
# an environment, or setarch), if set, its output in $work/NAME.log. Its
# status is the verdict.
sbuild_job() {
  local name=$1
  mkdir -p "$shared/$name"
  [[ -n $(compgen -G "$shared/$name/*.dsc") ]] || cp "$work"/source/* "$shared/$name/"
  in_salsa_image "$image" "$shared" "cd $name && \
    SBUILD_CONFIG=/shared/${sbuild_conf:-sbuild.conf} ${sbuild_through:-} sbuild \
    --dist=$dist --verbose --no-run-lintian ${*:2} ./*.dsc" >"$work/$name.log" 2>&1
}
# `first_error LOG`: the number of LOG's first line that reports an error:
# CMake's, the compiler's, a failed test's, dpkg's, debhelper's, make's or
# ninja's, or sbuild's own; nothing where none does.
first_error() {
  grep -n -m 1 -E 'CMake Error|: (fatal )?error:|The following tests FAILED|^dpkg-[a-z]+: error:|^dh_[a-z_]+: error:|\*\*\* \[|ninja: build stopped|^E: ' \
    "$1" | cut -d: -f1
}
# `first_error_text LOG`: that line, or nothing.
first_error_text() {
  local line
  line=$(first_error "$1")
  [[ -z $line ]] || sed -n "${line}p" "$1" | cut -c1-160
}
# `show_failure LOG`: LOG from a few lines before its first error, then its
# end.
show_failure() {
  local line
  line=$(first_error "$1")
  if [[ -n $line ]]; then
    echo "--- $1, from its first error (line $line):" >&2
    sed -n "$((line > 5 ? line - 5 : 1)),$((line + 25))p" "$1" >&2
  fi
  echo "--- the end of $1:" >&2
  tail -n 15 "$1" >&2
}
# `sbuild_or_fail JOB NAME OPTION...`: sbuild_job NAME OPTION..., or its log
# from its first error and JOB's last line, and the script ends.
sbuild_or_fail() {
  sbuild_job "${@:2}" && return 0
  show_failure "$work/$2.log"
  local error
  error=$(first_error_text "$work/$2.log")
  job_failed "$1" "sbuild failed${error:+: $error}"
}

# `autopkgtest_job NAME DEB ARCHITECTURE`: unstable's autopkgtest of the
# source package against DEB, as Salsa CI's autopkgtest job runs it, in a
# fresh root of unstable for ARCHITECTURE that autopkgtest-virt-unshare
# unpacks, into which autopkgtest installs what the tests declare; its
# results in $shared/NAME, its output in $work/NAME.log. Its status is the
# verdict.
autopkgtest_job() {
  mkdir -p "$shared/$1-input"
  cp "$work"/source/* "$2" "$shared/$1-input/"
  in_salsa_image "$image" "$shared" "cd $1-input && autopkgtest -U --output-dir /shared/$1 \
    ./${2##*/} ./*.dsc -- unshare --release $dist --arch $3 \
    -t /shared/sbuild/autopkgtest-$dist-$3.tar" >"$work/$1.log" 2>&1
}

if $salsa && [[ -z $architecture ]]; then
  # Salsa CI's build source: sbuild, from the unpacked tree, runs
  # `dpkg-buildpackage -S` in its root.
  salsa_image amd64 lintian,blhc,licenserecon,autopkgtest
  mkdir "$shared/source"
  mv "$tree" "$shared/source/"
  cp "$orig" "$shared/source/"
  if ! in_salsa_image "$image" "$shared" "cd source/${tree##*/} &&
      SBUILD_CONFIG=/shared/sbuild.conf sbuild --dist=unstable --verbose --no-clean-source \
      --source --no-arch-all --no-arch-any" \
      >"$work/build-source.log" 2>&1; then
    tail -n 40 "$work/build-source.log" >&2
    job_failed 'build source' "sbuild failed; the end of its log is above"
  fi
  cp "$shared"/source/*.dsc "$shared"/source/*.debian.tar.* "$work/source/"
  grep -m 1 '^Command: dpkg-buildpackage' "$work/build-source.log"
  job_passed 'build source'
else
  (cd "$work/source" && dpkg-source -b "progression-suffix-$version" >/dev/null)
  rm -rf "$tree"
fi

# `build_depends PROFILE`: the Build-Depends as package names for a build
# with PROFILE (or with none): apt takes debhelper-compat, which debhelper
# provides, but no version constraints or profiles.
build_depends() {
  # The field and its continuation lines, as wrap-and-sort leaves them.
  awk '/^Build-Depends:/ { sub(/^Build-Depends:/, ""); on = 1; print; next }
    on && /^ / { print; next } { on = 0 }' "$packaging/control" | tr ',' '\n' |
    if [[ ${1:-} == nocheck ]]; then grep -v '<!nocheck>'; else cat; fi |
    sed 's/([^)]*)//g; s/<[^>]*>//g; s/ //g; /^$/d' | paste -sd,
}
# The nocheck profile builds without GoogleTest, the tests' alone.
if [[ ,$(build_depends nocheck), == *,libgtest-dev,* ]]; then
  echo "debian/control does not leave libgtest-dev out of a nocheck build" >&2
  exit 1
fi

# `build_source_package NAME PACKAGES OPTIONS`: unpacks the source package
# of $work/source in a clean root of the suite holding PACKAGES and builds
# it there with dpkg-buildpackage OPTIONS, in $work/NAME, with the log in
# $work/NAME.log; build.sh in $work/NAME, if written beforehand, builds
# instead.
build_source_package() {
  mkdir -p "$work/$1"
  cp "$work"/source/*.dsc "$work"/source/*.tar.* "$work/$1/"
  [[ -f $work/$1/build.sh ]] ||
    echo "dpkg-source -x ./*.dsc tree && cd tree && dpkg-buildpackage $3" >"$work/$1/build.sh"
  build_in_clean_root "debian-$suite-$1" "$2" "$work/$1" "$work/$1.log" "$suite"
}

if [[ $architecture == i386 ]]; then
  salsa_image i386 autopkgtest,arch-test
  # Emulated, every program runs several times slower, and the model test,
  # which starts the filter once for each of its inputs, would outrun its
  # time limit on a loaded machine: it takes a tenth of them.
  cp "$shared/sbuild.conf" "$shared/i386.conf"
  if [[ ${PROGRESSION_SUFFIX_I386_WAY:-} != native ]]; then
    echo "\$build_environment = { 'PROPERTY_INPUTS' => '300' };" >>"$shared/i386.conf"
  fi
  # Salsa CI's build i386: sbuild in a root of unstable for i386, under
  # setarch, as Salsa CI runs it.
  sbuild_conf=i386.conf sbuild_through='setarch i686' sbuild_or_fail 'build i386' \
    build-i386 --arch=i386 --source --arch-all --arch-any
  i386_package=("$shared"/build-i386/progression-suffix_*_i386.deb)
  ((${#i386_package[@]} == 1)) || job_failed 'build i386' "it made no i386 package"
  dpkg-deb -x "${i386_package[0]}" "$work/i386-root"
  if ! check_i386_program "$work/i386-root/usr/bin/progression-suffix"; then
    file "$work/i386-root/usr/bin/progression-suffix" >&2
    job_failed 'build i386' "the filter is not a 32-bit x86 program"
  fi
  grep -E '^[0-9]+% tests passed' "$work/build-i386.log"
  job_passed 'build i386' "$(file -b "$work/i386-root/usr/bin/progression-suffix" |
    cut -d, -f1-2)"
  # Salsa CI's autopkgtest i386: the autopkgtest against that package, in a
  # root of unstable for i386 alone.
  if ! autopkgtest_job autopkgtest-i386 "${i386_package[0]}" i386; then
    tail -n 60 "$work/autopkgtest-i386.log" >&2
    job_failed 'autopkgtest i386' "failed; the end of its log is above"
  fi
  sed 's/^/autopkgtest i386: /' "$shared/autopkgtest-i386/summary"
  job_passed 'autopkgtest i386'
  exit 0
fi

# `derived_source FOLDER RULES`: in FOLDER, the source package with the
# lines RULES added to its debian/rules, for a control that must fail.
derived_source() {
  mkdir -p "$1"
  (cd "$1" && dpkg-source -x "$(echo "$work"/source/*.dsc)" tree >/dev/null &&
    printf '\n%s\n' "$2" >>tree/debian/rules && dpkg-source -b tree >/dev/null && rm -rf tree)
}

# `no_googletest LOG`: the root that LOG's sbuild built in had no GoogleTest.
no_googletest() {
  grep -q -E '^Setting up ' "$1" && ! grep -q -E '^Setting up libgtest-dev[: ]' "$1"
}

# `same_packages FOLDER OTHER`: each package of FOLDER is the same bytes in
# OTHER, or the check says which differs and fails.
same_packages() {
  local deb
  for deb in "$1"/*.deb; do
    cmp "$deb" "$2/${deb##*/}" || return 1
  done
}

# `full_build JOB OPTION...`: the build, sbuild of the source package with
# OPTIONs, into $work/full (its log kept for blhc).
full_build() {
  mkdir "$work/full"
  sbuild_through=$no_dbgsym sbuild_or_fail "$1" full "${@:2}"
  cp "$shared"/full/*.deb "$shared"/full/*.changes "$shared"/full/*.buildinfo \
    "$shared"/full/*.dsc "$shared"/full/*.tar.* "$work/full/"
  grep -E '^[0-9]+% tests passed' "$work/full.log"
}

# Salsa CI's lintian, blhc and licenserecon, unstable's, in the image, on
# the build. lintian at every level: not even a pedantic or an
# experimental tag may show, but for those that salsa-ci.yml suppresses,
# each with its reason there. A tag is suppressed there only where an
# override cannot serve: unstable's lintian shows it, and Debian 13's
# knows no such tag (job_lintian_trixie).
suppressed=$(salsa_value "$settings" SALSA_CI_LINTIAN_SUPPRESS_TAGS)
lintian_args=$(salsa_value "$settings" SALSA_CI_LINTIAN_ARGS)
# `lintian_verdict FILE`: unstable's lintian on FILE, in $shared, at every
# level, the suppressed tags left out; its status is the verdict.
lintian_verdict() {
  in_salsa_image "$image" "$shared" "lintian --allow-root -I -E --pedantic --show-overrides \
    ${suppressed:+--suppress-tags $suppressed} $lintian_args \
    --fail-on error,warning,info,pedantic,experimental $1"
}
# `shows_tags OUTPUT TAG...`: lintian's OUTPUT shows each TAG.
shows_tags() {
  local tag
  for tag in "${@:2}"; do
    grep -q -E "^[EWIPXO]: [^:]+: $tag( |$)" <<<"$1" || return 1
  done
}

check_lintian() {
  echo "lintian's suppressed tags: ${suppressed:-none}"
  # The verdict, on the upload's .changes: its source and binary packages.
  local tags
  in_salsa_image "$image" "$shared" 'lintian --version' >"$work/lintian.log"
  if ! lintian_verdict full/*.changes >>"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    job_failed lintian "the upload has the tags $(grep -o -E '^[EWIPXO]: [^ ]+ [^ ]*' \
      "$work/lintian.log" | sed -E 's/^(.): [^ ]+ (.*)/\1 \2/' | sort -u | paste -sd, -)"
  fi
  # The package with a comma in its synopsis, whose one tag is pedantic,
  # the lowest level, must fail it.
  dpkg-deb -R "$(echo "$shared"/full/progression-suffix_*.deb)" "$work/pedantic"
  sed -i '/^Description:/s/$/,pedantic/' "$work/pedantic/DEBIAN/control"
  dpkg-deb --root-owner-group -b "$work/pedantic" "$shared/pedantic.deb" >/dev/null
  tags=$(lintian_verdict pedantic.deb 2>&1) &&
    { echo "$tags" >&2; job_failed lintian "it passed a pedantic tag"; }
  if ! shows_tags "$tags" odd-mark-in-description ||
      (($(grep -c -E '^[EWIPXO]: ' <<<"$tags") != 1)); then
    echo "$tags" >&2
    job_failed lintian "the package with a comma in its synopsis has other tags"
  fi
  if [[ -n $suppressed ]]; then
    tags=$(in_salsa_image "$image" "$shared" "cd full && lintian --allow-root -I -E --pedantic \
      --tags $suppressed --fail-on none ./*.changes" 2>&1)
    # shellcheck disable=SC2086 # the tags, one word each
    if shows_tags "$tags" odd-mark-in-description ||
        ! shows_tags "$tags" ${suppressed//,/ }; then
      echo "$tags" >&2
      job_failed lintian "salsa-ci.yml suppresses a tag that the upload does not show"
    fi
  fi
  job_passed lintian "$(head -n 1 "$work/lintian.log"), no tag"
}

check_blhc() {
  # blhc, as Salsa CI runs it, on sbuild's .build log: no flag missing. The log
  # must show the filter's compile lines, and blhc must fail it with the
  # stack protector taken out of them.
  cp "$(find "$shared/full" -name '*.build' ! -type l)" "$shared/build.log"
  grep -q -E ' -c [^ ]*src/a\.cpp$' "$shared/build.log" ||
    job_failed 'blhc' "the build log shows no compile line of src/a.cpp"
  sed 's/ -fstack-protector-strong / /g' "$shared/build.log" >"$shared/build-unprotected.log"
  if in_salsa_image "$image" "$shared" 'blhc --all --debian --line-numbers build-unprotected.log' \
      >/dev/null 2>&1; then
    job_failed 'blhc' "it passed a log without -fstack-protector-strong"
  fi
  in_salsa_image "$image" "$shared" 'blhc --all --debian --line-numbers build.log'
  job_passed 'blhc' "blhc $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" blhc')"
}

check_licenserecon() {
  # licenserecon, in the unpacked source, which must also find a licence
  # that debian/copyright names wrongly.
  cp -r "$shared/source/progression-suffix-$version" "$shared/misnamed"
  sed -i '0,/^License: Expat$/s//License: GPL-2+/' "$shared/misnamed/debian/copyright"
  if in_salsa_image "$image" "$shared" 'cd misnamed && lrc' >/dev/null 2>&1; then
    job_failed 'licenserecon' "it passed a debian/copyright that names GPL-2+"
  fi
  in_salsa_image "$image" "$shared" "cd source/progression-suffix-$version && lrc"
  job_passed 'licenserecon' "licenserecon $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" licenserecon')"
}

# Salsa CI's test-build-any: the binaries of the architecture alone, which
# must be the full build's packages, byte for byte.
job_build_any() {
  sbuild_or_fail 'test-build-any' any --arch-any --no-arch-all
  # The check, first seen to fail a package that differs.
  mkdir "$work/any-differs"
  cp "$shared"/any/*.deb "$work/any-differs/"
  for deb in "$work"/any-differs/*.deb; do echo >>"$deb"; done
  if same_packages "$shared/any" "$work/any-differs" >/dev/null 2>&1; then
    job_failed 'test-build-any' "its check passed packages that differ"
  fi
  same_packages "$shared/any" "$work/full" ||
    job_failed 'test-build-any' "its packages differ from the full build's"
  job_passed 'test-build-any' "the same packages as the full build"
}

# Salsa CI's test-build-all, which, as Salsa CI's does, first looks for a
# package of Architecture all to build.
job_build_all() {
  if ! grep -q -E '^Architecture:\s*all' "$packaging/control"; then
    job_passed 'test-build-all' "No binary package matched: 'all'"
    return 0
  fi
  sbuild_or_fail 'test-build-all' all --arch-all --no-arch-any
  job_passed 'test-build-all'
}

# Salsa CI's test-build-validate-cleanup, sbuild's own way: a record of the
# unpacked tree before the build, and after `debian/rules clean` another,
# which must be the same. First, a source whose build leaves a file that
# clean does not remove must fail it there.
job_validate_cleanup() {
  cat "$shared/sbuild.conf" - >"$shared/cleanup.conf" <<'CONF'
# Every file of the tree by its sum, and every other entry by its name.
my $tree = '{ find . -type f -exec sha256sum {} +; find . ! -type f; } | sort';
$external_commands = {
  'starting-build-commands' => ["cd %SBUILD_PKGBUILD_DIR && $tree >/tmp/tree.before"],
  'chroot-cleanup-commands' => [
    "cd %SBUILD_PKGBUILD_DIR && ./debian/rules clean && $tree >/tmp/tree.after",
    'diff /tmp/tree.before /tmp/tree.after',
  ],
};
1;
CONF
  derived_source "$shared/left-behind" $'execute_after_dh_auto_build:\n\ttouch debian/left-behind'
  if sbuild_conf=cleanup.conf sbuild_job left-behind --arch-any --no-arch-all --profiles=nocheck ||
      ! grep -q '^Fail-Stage: run-chroot-cleanup-commands' "$work/left-behind.log"; then
    tail -n 30 "$work/left-behind.log" >&2
    job_failed 'test-build-validate-cleanup' "it did not fail a build that leaves a file"
  fi
  sbuild_conf=cleanup.conf sbuild_or_fail 'test-build-validate-cleanup' cleanup \
    --arch-any --no-arch-all
  job_passed 'test-build-validate-cleanup' "clean restores the unpacked source"
}

# Salsa CI's build (faketime): sbuild's build, tests on, with the clock at
# SALSA_CI_FAKETIME_DATE (by default Salsa CI's, past the end of a 32-bit
# time_t): dpkg-buildpackage runs under faketime from that date on, through
# a command that the root is given, as sbuild takes its $build_env_cmnd as
# one word.
faketime_date=$(salsa_value "$settings" SALSA_CI_FAKETIME_DATE)
# `built_at_the_date BUILDINFO`: the build that wrote BUILDINFO ran on the
# day from $faketime_date, by the Build-Date that dpkg writes.
built_at_the_date() {
  local built from
  built=$(date -d "$(sed -n 's/^Build-Date: //p' "$1")" +%s) || return 1
  from=$(date -u -d "$faketime_date" +%s) || return 1
  ((built >= from && built < from + 86400))
}

job_faketime() {
  # The check, first seen to fail a build dated now.
  echo "Build-Date: $(date -R)" >"$work/now.buildinfo"
  if built_at_the_date "$work/now.buildinfo"; then
    job_failed 'build (faketime)' "its check passed a build dated now"
  fi
  cat "$shared/sbuild.conf" - >"$shared/faketime.conf" <<CONF
\$external_commands = { 'chroot-setup-commands' => [
  q{printf '#!/bin/sh\\nexec faketime -f "@$faketime_date" "\$@"\\n' >/usr/local/bin/at-the-date},
  'chmod 755 /usr/local/bin/at-the-date',
] };
\$build_env_cmnd = '/usr/local/bin/at-the-date';
1;
CONF
  sbuild_conf=faketime.conf sbuild_or_fail 'build (faketime)' faketime --arch-any \
    --no-arch-all --add-depends=faketime
  if ! built_at_the_date "$(echo "$shared"/faketime/*_amd64.buildinfo)"; then
    grep '^Build-Date:' "$shared"/faketime/*_amd64.buildinfo >&2
    job_failed 'build (faketime)' "the build's clock was not at $faketime_date"
  fi
  job_passed 'build (faketime)' "$(sed -n \
    's/^Package versions: .* faketime_\([^ ]*\).*/faketime \1/p' "$work/faketime.log")," \
    "$(grep -E '^[0-9]+% tests passed' "$work/faketime.log"), $(grep '^Build-Date:' \
    "$shared"/faketime/*_amd64.buildinfo)"
}

# Salsa CI's reprotest: two builds of the source package, tests on, that
# differ in what a builder may change, must give the same packages. First,
# reprotest must fail a source, built without its tests, that writes the
# time of its build into its package.
job_reprotest() {
  local built_at=debian/progression-suffix/usr/share/doc/progression-suffix/built-at
  derived_source "$work/reprotest/unreproducible" \
    $'override_dh_auto_test:\n\nexecute_after_dh_auto_install:\n\tdate +%s%N >'"$built_at"
  cat >"$work/reprotest/build.sh" <<'BUILD'
set -euo pipefail
# disorderfs, with which reprotest varies the order of a folder's entries,
# needs FUSE's device and fusermount /etc/mtab, which the root lacks; sudo
# needs the host's name.
[ -e /dev/fuse ] || mknod -m 666 /dev/fuse c 10 229
[ -e /etc/mtab ] || ln -s ../proc/self/mounts /etc/mtab
grep -q "$(hostname)" /etc/hosts || echo "127.0.1.1 $(hostname)" >>/etc/hosts
# `verdict DSC LOG`: reprotest's on DSC, its log in LOG. Every variation:
# Salsa CI's, which are all but time and build_path, and those two, which
# CI varies as well. The other user, for user_group, is the root's
# builder; domain_host, as Salsa CI's, goes through sudo; the log, as
# Salsa CI's, shows the commands, the other user's among them.
verdict() {
  reprotest --min-cpus=2 --verbosity=2 --vary=+all \
    --vary=user_group.available+=builder,domain_host.use_sudo=1 "$1" -- null >"$2" 2>&1
}
if verdict unreproducible/*.dsc unreproducible.log || ! grep -q built-at unreproducible.log; then
  tail -n 30 unreproducible.log
  echo "reprotest did not fail a package that holds the time of its build"
  exit 1
fi
verdict ./*.dsc reprotest.log || { tail -n 60 reprotest.log; exit 1; }
echo "reprotest: $(dpkg-query -W -f='${Version}' reprotest)"
echo "reprotest: $(grep -m1 -i 'reproduc' reprotest.log) varying" \
  "$(grep -o '^INFO:reprotest.build:[A-Z_]* variation' reprotest.log | cut -d: -f3 |
    cut -d' ' -f1 | sort -u | paste -sd' ')"
BUILD
  build_source_package reprotest \
    "$(build_depends),reprotest,faketime,locales-all,diffoscope-minimal,disorderfs,sudo" ''
  grep '^reprotest: ' "$work/reprotest.log"
  # Both builds ran the tests, and the second varied what Salsa CI's varies
  # (user_group shows as the other user's sudo, not on a line of its own).
  (($(grep -c -E '^100% tests passed' "$work/reprotest/reprotest.log") >= 2)) ||
    job_failed 'reprotest' "the builds did not both run the tests"
  for variation in BUILD_PATH DISORDERFS DOMAIN_HOST ENVIRONMENT HOME KERNEL LOCALE TIMEZONE \
      UMASK; do
    grep -q "^reprotest: .* varying .*$variation" "$work/reprotest.log" ||
      job_failed 'reprotest' "it did not vary $variation"
  done
  grep -q 'sudo -E -u builder' "$work/reprotest/reprotest.log" ||
    job_failed 'reprotest' "it did not build as another user"
  job_passed 'reprotest' "and failed a package that holds the time of its build"
}

# build (chroot), CI's own: the upload as pbuilder and the rebuilders of
# reproducible-builds build it, as root in a plain chroot of unstable (made
# by mmdebstrap, holding the build dependencies alone), with its tests and
# no network.
job_chroot() {
  if ! PROGRESSION_SUFFIX_BUILD_USER=root build_source_package chroot "$(build_depends)" \
      '-us -uc -b' >"$work/chroot.out" 2>&1; then
    cat "$work/chroot.out" >&2
    [[ ! -f $work/chroot.log ]] || show_failure "$work/chroot.log"
    job_failed 'build (chroot)' "dpkg-buildpackage failed: $(first_error_text "$work/chroot.log" \
      2>/dev/null || tail -n 1 "$work/chroot.out")"
  fi
  job_passed 'build (chroot)' "as root in a plain chroot, $(grep -E '^[0-9]+% tests passed' \
    "$work/chroot.log")"
}

# `check_built_package`: the full build made the package and, unless
# salsa-ci.yml turns it off, its -dbgsym package; the filter is hardened and
# answers the sample; the package holds NEWS as its changelog, the README
# and the examples.
check_built_package() {
  shopt -s nullglob
  package=("$work"/full/progression-suffix_*.deb)
  dbgsym=("$work"/full/progression-suffix-dbgsym_*.deb)
  if ((${#package[@]} != 1 || ${#dbgsym[@]} != dbgsyms)); then
    job_failed build "not one package and $dbgsyms -dbgsym package: $(cd "$work/full" && echo *.deb)"
  fi
  bash tests/ci/hardening_check.sh "${package[0]}"
  dpkg-deb -x "${package[0]}" "$work/root"
  # The upstream docs: NEWS as the changelog, the README and the examples.
  docs=$work/root/usr/share/doc/progression-suffix
  if ! tar -xOf "$orig" --wildcards '*/NEWS' |
      cmp -s - <(gzip -dc "$docs/changelog.gz"); then
    job_failed build "the package's changelog.gz is not NEWS"
  fi
  for doc in "$docs"/README.md* "$docs/examples/sample.txt" "$docs/examples/sample.expected"; do
    [[ -f $doc ]] || job_failed build "the package lacks ${doc#"$work/root"}"
  done
  # The filter of another suite than the machine's needs that suite's
  # libraries; in sid, the autopkgtest's sample test runs it there.
  if [[ $suite == "$(. /etc/os-release && echo "$VERSION_CODENAME")" ]]; then
    check_answers_sample "$work/root/usr/bin/progression-suffix"
  fi
  echo "built ${package[0]##*/}${dbgsym[0]:+ and ${dbgsym[0]##*/}}"
}

if $salsa; then
  for job in faketime reprotest validate_cleanup build_all chroot; do
    if selected "$job"; then start_job "$job"; fi
  done
  # Salsa CI's build: source and binaries.
  full_build build --source --arch-all --arch-any
  check_built_package
  job_passed build "$(grep -E '^[0-9]+% tests passed' "$work/full.log")"
  for check in lintian blhc licenserecon; do
    if selected "$check"; then "check_$check"; fi
  done
else
  # As the build daemons of Debian 12 built: its sbuild, the binaries.
  salsa_image amd64 ''
  full_build "$suite" --arch-all --arch-any
  check_built_package
fi


# Salsa CI's autopkgtest, as Debian's CI runs it, in a fresh root with the
# package and what the tests declare alone: it must pass, and then, in the
# same root, it must fail, both tests of it, against a broken filter that
# answers 1 to every line, packaged as a later version to replace it.
job_autopkgtest() {
  dpkg-deb -R "${package[0]}" "$work/broken"
  printf '#!/bin/sh\nwhile read -r line; do echo 1; done\n' \
    >"$work/broken/usr/bin/progression-suffix"
  sed -i 's/^Version: .*/&+broken1/' "$work/broken/DEBIAN/control"
  dpkg-deb --root-owner-group -b "$work/broken" "$work/broken.deb" >/dev/null
  if ! autopkgtest_job autopkgtest "${package[0]}" amd64; then
    tail -n 60 "$work/autopkgtest.log" >&2
    job_failed 'autopkgtest' "failed; the end of its log is above"
  fi
  sed 's/^/autopkgtest: /' "$shared/autopkgtest/summary"
  job_passed 'autopkgtest' "autopkgtest $(in_salsa_image "$image" "$shared" \
    'dpkg-query -W -f="\${Version}" autopkgtest')"
  if autopkgtest_job broken-autopkgtest "$work/broken.deb" amd64 ||
      [[ $(grep -c -E '^(sample|end-to-end) +FAIL' "$shared/broken-autopkgtest/summary" \
        2>/dev/null) != 2 ]]; then
    cat "$shared/broken-autopkgtest/summary" >&2 || true
    job_failed autopkgtest "it did not fail both tests against a broken filter"
  fi
  echo "autopkgtest: both tests fail against a broken filter"
}

job_piuparts() {
  # The previous release, 1.0.0: its tarball, made again from the commit
  # that RELEASES records, with the sum recorded beside it; its own
  # debian/ packages it as 1.0.0-1, built without its tests, for piuparts
  # to upgrade from.
  previous=1.0.0
  mkdir -p "$work/previous/repository"
  release_tree=$(mktemp -d)
  cmake -S . -B "$release_tree" -DBUILD_TESTING=OFF >/dev/null
  previous_tarball=$(release_tarball . "$release_tree" "$previous")
  mv "$previous_tarball" "$work/previous/"
  rm -rf "$release_tree"
  old=$work/previous/progression-suffix-$previous
  tar -xzf "$old.tar.gz" -C "$work/previous"
  echo "the $previous tarball has the sha256 that RELEASES records"
  mv "$old.tar.gz" "$work/previous/progression-suffix_$previous.orig.tar.gz"
  cp -r "$(dirname "$(find "$old" -path '*/debian/control' -print -quit)")" "$old/debian"
  (cd "$work/previous" && dpkg-source -b "progression-suffix-$previous" >/dev/null)
  rm -rf "$old"
  mkdir "$shared/previous"
  cp "$work"/previous/*.dsc "$work"/previous/*.tar.* "$shared/previous/"
  sbuild_through=DEB_BUILD_OPTIONS=nocheck sbuild_or_fail "piuparts"  \
    previous --arch-any --no-arch-all
  cp "$shared/previous/progression-suffix_$previous"-*.deb "$work/previous/repository/"
  (cd "$work/previous/repository" && dpkg-scanpackages . /dev/null >Packages 2>/dev/null)

  # Salsa CI's piuparts, with the arguments of piuparts.debian.org's sid
  # profile, run by unstable's piuparts in a fresh root of unstable, in a
  # clean base that debootstrap makes from this machine's mirror: the
  # package installed and purged, leaving nothing behind, and installed
  # over 1.0.0-1, which apt takes from a repository of its own. First, a
  # package whose installation fails must fail it, for that failure.
  # Unstable's Release may be past its Valid-Until on this machine's mirror,
  # as suite_options says; a script of piuparts' own takes it all the same
  # in the base that it unpacks.
  local run=$work/piuparts
  mkdir -p "$run/scripts"
  cp "${package[0]}" "$run/new.deb"
  cp -r "$work/previous/repository" "$run/"
  dpkg-deb -R "${package[0]}" "$work/uninstallable"
  printf '#!/bin/sh\nexit 1\n' >"$work/uninstallable/DEBIAN/postinst"
  chmod 755 "$work/uninstallable/DEBIAN/postinst"
  dpkg-deb --root-owner-group -b "$work/uninstallable" "$run/uninstallable.deb" >/dev/null
  cat >"$run/scripts/post_chroot_unpack_valid_until" <<'SCRIPT'
#!/bin/sh
echo 'Acquire::Check-Valid-Until "false";' >/etc/apt/apt.conf.d/99valid-until
SCRIPT
  chmod 755 "$run/scripts/post_chroot_unpack_valid_until"
  # The base that the first run makes with debootstrap serves the second.
  cat >"$run/run.sh" <<'RUN'
here=$PWD
dpkg-query -W -f='${Version}' piuparts >version
base=--save=$here/base.tar.gz
for name in new uninstallable; do
  status=0
  piuparts --distribution=sid --scriptsdir=/etc/piuparts/scripts --scriptsdir="$here/scripts" \
    "$base" --allow-database --bindmount="$here/repository" \
    --extra-repo="deb [trusted=yes] file://$here/repository ./" "$name.deb" \
    >"$name.log" 2>&1 || status=$?
  echo "$status" >"$name.status"
  base=--basetgz=$here/base.tar.gz
done
rm -f base.tar.gz
RUN
  run_in_fresh_root sid piuparts,debootstrap "$run" "$work/piuparts-root.log" 'sh run.sh' || {
    cat "$work/piuparts-root.log" >&2
    job_failed 'piuparts' "the root to run it in could not be made"
  }
  if [[ $(cat "$run/uninstallable.status") == 0 ]] ||
      ! grep -q -E 'error processing package progression-suffix \(--configure\)' \
        "$run/uninstallable.log"; then
    tail -n 30 "$run/uninstallable.log" >&2
    job_failed 'piuparts' "it did not fail a package for its failing installation"
  fi
  if [[ $(cat "$run/new.status") != 0 ]]; then
    tail -n 60 "$run/new.log" >&2
    job_failed 'piuparts' "failed; the last lines of its log are above"
  fi
  if ! grep -q 'PASS: Installation, upgrade and purging tests' "$run/new.log"; then
    grep -E 'INFO: (PASS|Can)' "$run/new.log" >&2
    job_failed 'piuparts' "it did not test the upgrade from $previous-1"
  fi
  grep -E 'INFO: PASS' "$run/new.log" | sed 's/^.*INFO: /piuparts: /'
  job_passed 'piuparts' "piuparts $(cat "$run/version"): install, purge, upgrade" \
    "from $previous-1"
}

# `installed_build_depends BUILDINFO`: the packages that BUILDINFO records
# as installed, as PACKAGE=VERSION, comma-separated, sorted.
installed_build_depends() {
  awk '/^Installed-Build-Depends:/ { on = 1; next } on && /^ / { print; next }
    { on = 0 }' "$1" | sed 's/^ *//; s/,$//; s/ (= \(.*\))$/=\1/' | sort | paste -sd,
}

# `rebuild BUILDINFO NAME`: the binary packages built again, in $work/NAME,
# in a fresh root of the very package versions that BUILDINFO records, by
# another user in another path.
rebuild() {
  PROGRESSION_SUFFIX_BUILD_USER=builder build_source_package "$2" \
    "$(installed_build_depends "$1")" '-us -uc -b'
}

job_debrebuild() {
  # Salsa CI's debrebuild: the rebuild from the first build's .buildinfo is
  # the same bytes. First, a .buildinfo that records a version which the
  # mirror lacks must fail it, as apt is asked for that version.
  buildinfo=$(echo "$work"/full/progression-suffix_*_amd64.buildinfo)
  sed -E '/^Installed-Build-Depends:/{n; s/\(= [^)]*\)/(= 0~unavailable)/}' "$buildinfo" \
    >"$work/unavailable.buildinfo"
  if rebuild "$work/unavailable.buildinfo" unavailable >"$work/unavailable.out" 2>&1 ||
      ! grep -q -E 'apt-get .* install .*=0~unavailable ' "$work/unavailable.out"; then
    tail -n 20 "$work/unavailable.out" >&2
    job_failed debrebuild "the rebuild did not take its versions from the .buildinfo"
  fi
  rebuild "$buildinfo" rebuild
  # The rebuild's root held those versions, by its own .buildinfo.
  if [[ $(installed_build_depends "$(echo "$work"/rebuild/*_amd64.buildinfo)") != \
      "$(installed_build_depends "$buildinfo")" ]]; then
    job_failed debrebuild "the rebuild's root did not hold the .buildinfo's versions"
  fi
  same_packages "$work/full" "$work/rebuild" ||
    job_failed debrebuild "a package rebuilt from its .buildinfo differs"
  job_passed 'debrebuild' "dpkg-buildpackage of dpkg $(sed -n \
    's/^ dpkg (= \(.*\)),$/\1/p' "$buildinfo"), $(installed_build_depends "$buildinfo" |
    tr , '\n' | wc -l) build dependencies at the .buildinfo's versions, another user and" \
    "path: the same packages"
}

# `is_debian_13 FILE`: FILE, an /etc/debian_version, is Debian 13's.
is_debian_13() { [[ $(cat "$1") == 13.* ]]; }

job_lintian_trixie() {
  # Debian 13's lintian on the same upload, as a backport to it meets it:
  # no tag of the error level, though its tags lag unstable's. It must know
  # no tag that salsa-ci.yml suppresses, which an override would otherwise
  # serve; first, it must know a tag that it has.
  local run=$work/upload
  mkdir "$run"
  find "$work/full" -maxdepth 1 -type f -name 'progression-suffix*' -exec cp {} "$run/" \;
  echo "${suppressed//,/ }" >"$run/suppressed"
  cat >"$run/run.sh" <<'RUN'
set -euo pipefail
cp /etc/debian_version .
lintian --version
# `known TAG`: lintian knows TAG, so that an override of it would serve.
known() { lintian-explain-tags "$1" >/dev/null 2>&1; }
known odd-mark-in-description || { echo "it knows no odd-mark-in-description"; exit 1; }
for tag in $(cat suppressed); do
  if known "$tag"; then echo "it knows $tag, which salsa-ci.yml suppresses"; exit 1; fi
done
lintian --fail-on error ./*.changes
RUN
  if ! run_in_fresh_root trixie lintian "$run" "$work/lintian-trixie.log" 'bash run.sh'; then
    cat "$work/lintian-trixie.log" >&2
    job_failed 'lintian (Debian 13)' "Debian 13's lintian failed the upload: $(grep -E \
      '^E: ' "$work/lintian-trixie.log" | cut -d' ' -f3 | sort -u | paste -sd, -)"
  fi
  # The check of the release, first seen to fail unstable's.
  if is_debian_13 "$image/etc/debian_version"; then
    job_failed 'lintian (Debian 13)' "its check passed unstable's /etc/debian_version"
  fi
  is_debian_13 "$run/debian_version" ||
    job_failed 'lintian (Debian 13)' "the root was not Debian 13's"
  job_passed 'lintian (Debian 13)' "$(head -n 1 "$work/lintian-trixie.log") on Debian" \
    "$(cat "$run/debian_version"), no error tag ($(grep -c '^[WIPX]: ' \
    "$work/lintian-trixie.log" || true) tags of other levels)"
}

# `profile_build NAME PROFILES JOB`: JOB's sbuild of the binaries with PROFILES,
# whose resolver leaves out what they exclude: its root must hold no
# GoogleTest, which the full build's did.
profile_build() {
  sbuild_or_fail "$3" "$1" --arch-any --no-arch-all --profiles="$2"
  if no_googletest "$work/full.log" || ! no_googletest "$work/$1.log"; then
    job_failed "$3" "GoogleTest is in the $2 root or missing from the full build's"
  fi
}

# Debian 12's debhelper, unlike unstable's, does not itself turn the tests
# off under nocheck: there debian/rules must.
job_nocheck() {
  profile_build nocheck nocheck "$suite nocheck"
  nocheck_package=("$shared"/nocheck/progression-suffix_*.deb)
  ((${#nocheck_package[@]} == 1)) || { echo "the nocheck build made no package" >&2; exit 1; }
  echo "built ${nocheck_package[0]##*/} with the nocheck profile, in a root without GoogleTest"
}

# Salsa CI's test-build-profiles, with the profile that salsa-ci.yml names.
job_profiles() {
  local profiles
  profiles=$(salsa_value "$settings" BUILD_PROFILES)
  profile_build profiles "$profiles" test-build-profiles
  job_passed 'test-build-profiles' "$profiles, in a root without GoogleTest"
}

# Salsa CI's test-crossbuild-arm64, in sid: sbuild's cross build for arm64
# from amd64, nocheck as Salsa CI sets it, whose resolver installs arm64's
# build dependencies beside the cross toolchain; the filter built must be
# an AArch64 program.
job_crossbuild() {
  sbuild_through=DEB_BUILD_OPTIONS=nocheck sbuild_or_fail 'test-crossbuild-arm64' \
    crossbuild-arm64 --host=arm64 --arch-any --no-arch-all
  cross_package=("$shared"/crossbuild-arm64/progression-suffix_*_arm64.deb)
  ((${#cross_package[@]} == 1)) || job_failed test-crossbuild-arm64 "it made no arm64 package"
  dpkg-deb -x "${cross_package[0]}" "$work/cross-root"
  # `aarch64 BINARY`: BINARY is an AArch64 program; the native build's is not.
  aarch64() { file -b "$1" | grep -q 'ARM aarch64'; }
  if aarch64 "$work/root/usr/bin/progression-suffix"; then
    job_failed 'test-crossbuild-arm64' "its check passed the native filter"
  fi
  if ! aarch64 "$work/cross-root/usr/bin/progression-suffix"; then
    file "$work/cross-root/usr/bin/progression-suffix" >&2
    job_failed 'test-crossbuild-arm64' "the filter is not an AArch64 program"
  fi
  job_passed 'test-crossbuild-arm64' "$(file -b \
    "$work/cross-root/usr/bin/progression-suffix" | cut -d, -f1-2)"
}

# Salsa CI's wrap-and-sort, by unstable's, as Salsa CI runs it: in a copy
# of debian/, wrap-and-sort with SALSA_CI_WRAP_AND_SORT_ARGS changes nothing.
job_wrap_and_sort() {
  local run=$work/wrap-and-sort
  mkdir -p "$run/control" "$run/wrapped"
  cp -r "$packaging" "$run/control/debian"
  cp -r "$packaging" "$run/wrapped/debian"
  if ! run_in_fresh_root sid devscripts,python3-debian "$run" "$work/wrap-and-sort.log" \
      'echo "wrap-and-sort: devscripts $(dpkg-query -W -f="\${Version}" devscripts)" &&
      (cd wrapped && wrap-and-sort '"$(salsa_value "$settings" SALSA_CI_WRAP_AND_SORT_ARGS)"') &&
      diff -ur control/debian wrapped/debian'; then
    cat "$work/wrap-and-sort.log" >&2
    job_failed 'wrap-and-sort' "failed; its diff is above"
  fi
  grep '^wrap-and-sort: ' "$work/wrap-and-sort.log"
  job_passed 'wrap-and-sort'
}

# The watch file read by unstable's uscan, against a page served on
# 127.0.0.1 in its place that lists the release's tarball: uscan must find
# a version newer than 0, and it must be the release's. First, against the
# same page without the tarball, uscan must fail.
job_uscan() {
  local run=$work/uscan
  mkdir -p "$run/releases" "$run/empty"
  cp -r "$packaging" "$run/debian"
  cp "$work/releases/index.html" "$run/releases/"
  echo '<html><body></body></html>' >"$run/empty/index.html"
  cat >"$run/run.sh" <<'RUN'
set -euo pipefail
# `page_server FOLDER`: serves FOLDER on 127.0.0.1, at a port of the
# system's choosing that it writes to FOLDER.port.
page_server() {
  python3 -c 'import http.server, functools, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.HTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[1] + ".port", "w").write(str(server.server_port))
server.serve_forever()' "$1" 2>/dev/null &
  for _ in $(seq 100); do [ -s "$1.port" ] && return 0; sleep 0.1; done
  return 1
}
# `scan FOLDER`: uscan's report on the watch file, its page FOLDER's.
scan() {
  sed "s|^Source: .*|Source: http://127.0.0.1:$(cat "$1.port")/|" debian/watch >watch
  uscan --no-download --dehs --upstream-version 0 --watchfile watch --package progression-suffix
}
echo "uscan: $(uscan --version | head -n 1)"
trap 'kill $(jobs -p) 2>/dev/null' EXIT
page_server "$PWD/releases" && page_server "$PWD/empty" || exit 1
if scan "$PWD/empty" >empty.dehs 2>&1; then
  echo "uscan found a version on a page without the tarball"
  exit 1
fi
scan "$PWD/releases" >releases.dehs
RUN
  if ! run_in_fresh_root sid devscripts,libwww-perl,python3 "$run" "$work/uscan.log" \
      'bash run.sh'; then
    cat "$work/uscan.log" "$run"/*.dehs >&2 || true
    job_failed uscan "it did not find the release in the watch file's page"
  fi
  found=$(sed -n 's|.*<upstream-version>\(.*\)</upstream-version>.*|\1|p' "$run/releases.dehs")
  if [[ $found != "$version" ]]; then
    cat "$run/releases.dehs" >&2
    job_failed uscan "it found version ${found:-none} in the watch file's page, not $version"
  fi
  grep '^uscan: ' "$work/uscan.log"
  job_passed uscan "the watch file finds version $version on a page that lists $tarball," \
    "and none on a page without it"
}

# The longest first.
if $salsa; then
  for job in autopkgtest piuparts debrebuild crossbuild build_any profiles lintian_trixie \
      wrap_and_sort uscan; do
    if selected "$job"; then start_job "$job"; fi
  done
elif [[ $suite != sid ]]; then
  start_job nocheck
fi
end_jobs
