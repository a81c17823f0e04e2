# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/debian_package.sh, which runs the job of this file's
# name on the source package (tests/ci/salsa_lib.sh has what jobs share).
# Salsa CI's piuparts.
# `maintainer_script_error LOG`: where a maintainer script failed in
# piuparts' LOG, which script, and what it printed before dpkg's own lines;
# fails where none did.
maintainer_script_error() {
  awk '/ script subprocess (failed|returned error)/ && !found {
      sub(/^ +/, ""); found = $0; what = said; exit }
    /^ *dpkg: error processing/ { next }
    /^ *(\(Reading|Purging|Removing|Setting up|Unpacking|Preparing|Selecting|Processing)/ {
      said = ""; next }
    /^ +[^ ]/ { line = $0; sub(/^ +/, "", line); said = said (said == "" ? "" : "; ") line; next }
    { said = "" }
    END { if (!found) exit 1; print substr(found (what == "" ? "" : ": " what), 1, 240) }' "$1"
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
  # over 1.0.0-1, which apt takes from a repository of its own, with the
  # arguments that salsa-ci.yml adds; the fixtures purge.patch and
  # leftover.patch fail it.
  # Unstable's Release may be past its Valid-Until on this machine's mirror,
  # as suite_options says; a script of piuparts' own takes it all the same
  # in the base that it unpacks.
  local run=$work/piuparts
  mkdir -p "$run/scripts"
  cp "${package[0]}" "$run/new.deb"
  cp -r "$work/previous/repository" "$run/"
  cat >"$run/scripts/post_chroot_unpack_valid_until" <<'SCRIPT'
#!/bin/sh
echo 'Acquire::Check-Valid-Until "false";' >/etc/apt/apt.conf.d/99valid-until
SCRIPT
  chmod 755 "$run/scripts/post_chroot_unpack_valid_until"
  salsa_value "$settings" SALSA_CI_PIUPARTS_ARGS >"$run/args"
  cat >"$run/run.sh" <<'RUN'
here=$PWD
dpkg-query -W -f='${Version}' piuparts >version
status=0
piuparts --distribution=sid --scriptsdir=/etc/piuparts/scripts --scriptsdir="$here/scripts" \
  --allow-database --bindmount="$here/repository" $(cat args) \
  --extra-repo="deb [trusted=yes] file://$here/repository ./" new.deb >new.log 2>&1 || status=$?
echo "$status" >new.status
RUN
  run_in_fresh_root sid piuparts,debootstrap "$run" "$work/piuparts-root.log" 'sh run.sh' || {
    cat "$work/piuparts-root.log" >&2
    job_failed 'piuparts' "the root to run it in could not be made"
  }
  if [[ $(cat "$run/new.status") != 0 ]]; then
    tail -n 60 "$run/new.log" >&2
    job_failed piuparts "$(maintainer_script_error "$run/new.log" ||
      grep -m 1 -A 2 'ERROR:' "$run/new.log" | sed -E 's/^ *[0-9]+m[0-9.]+s //' |
      tr -s ' \t\n' ' ' | cut -c1-200)"
  fi
  if ! grep -q 'PASS: Installation, upgrade and purging tests' "$run/new.log"; then
    grep -E 'INFO: (PASS|Can)' "$run/new.log" >&2
    job_failed 'piuparts' "it did not test the upgrade from $previous-1"
  fi
  grep -E 'INFO: PASS' "$run/new.log" | sed 's/^.*INFO: /piuparts: /'
  job_passed 'piuparts' "piuparts $(cat "$run/version"): install, purge, upgrade" \
    "from $previous-1"
}
