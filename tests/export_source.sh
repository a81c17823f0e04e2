# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the tests that build from a copy of the source. `export_source
# DEST` copies into DEST, which must not exist yet, the files that git
# tracks or would track, as they stand in the work tree of the current
# directory's checkout: a release tarball's contents, without git history.
# `export_checkout DEST` does the same and makes DEST a git checkout of one
# commit that holds them, as a contributor's clone is.
# The copies are dated now (tar -m): under faketime, tar reads the files'
# times shifted by the fake clock, and copies dated ahead of the build's
# own files would have ninja configure again for ever.
export_source() {
  mkdir "$1"
  git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -m -C "$1"
}

export_checkout() {
  export_source "$1"
  git -C "$1" init --quiet
  git -C "$1" add --all
  git -C "$1" -c user.name=ci -c user.email=ci@localhost commit --quiet \
    --message 'the work tree under test'
}
