# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the tests that build from a copy of the source. `export_source
# DEST` copies into DEST, which must not exist yet, the files that git
# tracks or would track, as they stand in the work tree of the current
# directory's checkout: a release tarball's contents, without git history.
export_source() {
  mkdir "$1"
  git ls-files -z --cached --others --exclude-standard | tar -c --null -T - | tar -x -C "$1"
}
