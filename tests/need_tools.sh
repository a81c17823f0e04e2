# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by the shell tests. `need_tools TOOL...` ends the test as skipped
# (status 77, which CTest counts as a skip) when a tool is not on PATH, with
# the reason on stderr; where PROGRESSION_SUFFIX_REQUIRE_TOOLS is set, as CI
# sets it, a missing tool fails the test instead. `skip_test REASON` does the
# same for a tool that is there but cannot do its work on this machine.
skip_test() {
  echo "skipped: $1" >&2
  [[ -n ${PROGRESSION_SUFFIX_REQUIRE_TOOLS:-} ]] && exit 1
  exit 77
}

need_tools() {
  local tool missing=()
  for tool; do
    command -v "$tool" >/dev/null || missing+=("$tool")
  done
  ((${#missing[@]} == 0)) && return 0
  skip_test "needs ${missing[*]}, not found on PATH"
}
