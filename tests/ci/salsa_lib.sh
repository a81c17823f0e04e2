# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh: what the Debian jobs of
# tests/ci/salsa/ share. The image: Salsa CI's jobs run with the tools that
# Salsa CI's images hold, unstable's, and Debian 12's build with Debian
# 12's: a root of the suite, made once in a run or for the runs that share
# it (salsa_image), and entered as a container is, so that sbuild's
# unshare mode can make its own namespaces inside it.
# Then sbuild, autopkgtest, builds in clean roots, and each job's last
# line. Needs root, and package_build.sh.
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

# `keep_logs`: the logs of $work, sbuild's .build logs, autopkgtest's and
# piuparts' output, copied into $logs.
keep_logs() {
  (cd "$work" && find . -maxdepth 4 -type f \( -name '*.log' -o -name '*.build' -o \
    -name summary -o -name '*.dehs' -o -name '*.status' -o -name '*.buildinfo' \) -size -64M \
    -print0 | xargs -0 -r cp --parents -t "$logs") 2>/dev/null || true
}

# `selected JOB`: JOB (its file's name, without .sh) is to run: every one,
# unless PROGRESSION_SUFFIX_SALSA_JOBS names those to run (tests/ci/salsa.sh
# names them).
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

# `salsa_image ARCHITECTURE PACKAGES`: the image, with PACKAGES, and the
# root tarballs for ARCHITECTURE: sbuild's, and in unstable autopkgtest's,
# copied into $shared/sbuild. They are made in the run, unless
# PROGRESSION_SUFFIX_SALSA_IMAGES names a folder that runs share, as
# Salsa CI's pipelines share its images: there the first run to need them
# makes them, and the others wait for it and take them as they are.
salsa_image() {
  local made=$work/made
  [[ -z ${PROGRESSION_SUFFIX_SALSA_IMAGES:-} ]] ||
    made=$PROGRESSION_SUFFIX_SALSA_IMAGES/$suite-$1-$(cksum <<<"$2" | cut -d' ' -f1)
  mkdir -p "$made" "$shared/sbuild"
  if ! (
    flock 9
    [[ ! -f $made/made ]] || exit 0
    rm -rf "$made/image" "$made/shared"
    # Without the lock's descriptor: mmdebstrap hands apt one of its own
    # by number, which must be below 10 for the shell that apt runs.
    { make_salsa_image "$made/image" "$made/shared" "$suite" "$2" &&
      image_tarball "$made/image" "$made/shared" "$dist" buildd "$1" "$dist-$1.tar" &&
      { [[ $suite != sid ]] || image_tarball "$made/image" "$made/shared" "$dist" apt "$1" \
        "autopkgtest-$dist-$1.tar"; } && touch "$made/made"; } 9>&-
  ) 9>"$made/lock" >"$work/image.log" 2>&1; then
    cat "$work/image.log" >&2
    echo "the image of $suite's tools was not made" >&2
    exit 1
  fi
  image=$made/image
  cp "$made/shared/sources" "$shared/"
  cp -l "$made/shared/sbuild/"*.tar "$shared/sbuild/"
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
  { grep -n -m 1 -E 'CMake Error|: (fatal )?error:|The following tests FAILED|^dpkg-[a-z]+: error:|^dh_[a-z_]+: error:|\*\*\* \[|ninja: build stopped|^E: ' \
    "$1" || true; } | cut -d: -f1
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
# unpacks, into which autopkgtest installs what the tests declare, with the
# arguments that salsa-ci.yml adds; its results in $shared/NAME, its output
# in $work/NAME.log. It passes where autopkgtest's status is one that
# SALSA_CI_AUTOPKGTEST_ALLOWED_EXIT_STATUS allows, as on Salsa CI (by
# default 0, 2 for a test skipped, and 8 for no test run).
autopkgtest_job() {
  local status=0
  mkdir -p "$shared/$1-input"
  cp "$work"/source/* "$2" "$shared/$1-input/"
  in_salsa_image "$image" "$shared" "cd $1-input && autopkgtest -U --output-dir /shared/$1 \
    $(salsa_value "$settings" SALSA_CI_AUTOPKGTEST_ARGS) ./${2##*/} ./*.dsc -- \
    unshare --release $dist --arch $3 -t /shared/sbuild/autopkgtest-$dist-$3.tar" \
    >"$work/$1.log" 2>&1 || status=$?
  echo "autopkgtest's status: $status" >>"$work/$1.log"
  [[ ,$(salsa_value "$settings" SALSA_CI_AUTOPKGTEST_ALLOWED_EXIT_STATUS), == *,$status,* ]]
}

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

# `image_hardening_check ARGUMENT...`: the image's hardening-check.
image_hardening_check() { in_salsa_image "$image" "$shared" "hardening-check $*"; }

# `suite_hardening`: check_hardened by the suite's own hardening-check, in
# the image, on the filter of $work/root. A protection that it reports as
# not found while every compile line of the filter's sources in the
# build's log asks for it says why: stack clash protection shows only in a
# function whose frame needs probing, which the filter has none of, and
# x86's control-flow protection is kept only where every object linked
# holds it, which the C runtime's start file crt1.o, whose notes are
# shown, does not; Arm's branch protection is no x86 program's.
suite_hardening() {
  local report compile
  cp "$work/root/usr/bin/progression-suffix" "$shared/filter"
  echo "$suite's hardening-check:"
  if ! report=$(check_hardened filter image_hardening_check 2>&1); then
    echo "$report" >&2
    job_failed build "hardening-check finds the filter unhardened: $(grep -E ': no' \
      <<<"$report" | grep -v '(ignored)' | cut -d: -f1 | sed 's/^ *//' | paste -sd, -)"
  fi
  echo "$report"
  compile=$(grep -E ' -c [^ ]*src/[a-z_]+\.cpp$' "$(find "$shared/full" -name '*.build' ! -type l)" ||
    true)
  # `asked FLAG`: every compile line of the filter's sources has FLAG.
  asked() { [[ -n $compile ]] && ! grep -v -q -e " $1 " <<<"$compile"; }
  if grep -q '^ *Stack clash protection: unknown' <<<"$report" &&
      asked -fstack-clash-protection; then
    echo " why stack clash protection is unknown: every compile line has" \
      "-fstack-clash-protection, and no function of the filter has a frame that needs a probe"
  fi
  if grep -q '^ *Control flow integrity: no' <<<"$report" && asked -fcf-protection; then
    local notes
    notes=$(in_salsa_image "$image" "$shared" \
      'readelf -n "$(gcc -print-file-name=crt1.o)" | grep -E "^ +Properties:"' 2>&1 |
      sed 's/^ *//' || true)
    if grep -q IBT <<<"$notes"; then
      job_failed build "control-flow protection is missing, though crt1.o has it"
    fi
    echo " why control flow integrity is no: every compile line has -fcf-protection, but the" \
      "linker keeps it only where every object has it, and crt1.o has ${notes:-no properties}"
  fi
  if grep -q '^ *Branch Protection: no' <<<"$report" &&
      ! file -b "$shared/filter" | grep -q aarch64; then
    echo " why branch protection is no: it is Arm's, and the filter is not an Arm program"
  fi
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
  dpkg-deb -x "${package[0]}" "$work/root"
  suite_hardening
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

# `profile_build NAME PROFILES JOB`: JOB's sbuild of the binaries with PROFILES,
# whose resolver leaves out what they exclude: its root must hold no
# GoogleTest, which the full build's did.
profile_build() {
  sbuild_or_fail "$3" "$1" --arch-any --no-arch-all --profiles="$2"
  if no_googletest "$work/full.log" || ! no_googletest "$work/$1.log"; then
    job_failed "$3" "GoogleTest is in the $2 root or missing from the full build's"
  fi
}
