# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the tests and CI jobs that take a recorded release's tarball.

# `recorded_sum SOURCE VERSION`: the sha256 that SOURCE's RELEASES records
# for VERSION's tarball, or nothing.
recorded_sum() {
  [[ -f $1/RELEASES ]] || return 0
  awk -v version="$2" '$1 == version && NF == 3 { print $3 }' "$1/RELEASES"
}

# `has_sum TARBALL SUM`: TARBALL's sha256 is SUM; or it says which it has,
# and fails.
has_sum() {
  local sum
  sum=$(sha256sum "$1" | cut -d' ' -f1)
  [[ -n $2 && $sum == "$2" ]] && return 0
  echo "${1##*/} has the sha256 $sum, not the ${2:-(none)} recorded" >&2
  return 1
}

# `release_tarball SOURCE BUILD VERSION`: makes VERSION's tarball with
# `dist-release` in BUILD, a folder configured from the git checkout
# SOURCE, and prints its path; fails unless its sha256 is the one that
# RELEASES records. dist-release's output is in BUILD/dist-release.log.
release_tarball() {
  local tarball=$2/progression-suffix-$3.tar.gz
  if ! PROGRESSION_SUFFIX_RELEASE=$3 cmake --build "$2" --target dist-release \
      >"$2/dist-release.log" 2>&1; then
    cat "$2/dist-release.log" >&2
    return 1
  fi
  has_sum "$tarball" "$(recorded_sum "$1" "$3")" || return 1
  echo "$tarball"
}

# `latest_release SOURCE`: the last version that SOURCE's RELEASES records.
latest_release() {
  awk '!/^#/ && NF == 3 { version = $1 } END { print version }' "$1/RELEASES"
}
