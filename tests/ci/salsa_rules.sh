# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# Sourced by tests/ci/salsa.sh and tests/salsa_ci_test.sh: Salsa CI's
# rules, read from a package's debian/salsa-ci.yml, for the jobs of
# tests/ci/salsa_jobs.sh. The one place that decides which jobs run.
source "$(dirname "${BASH_SOURCE[0]}")/salsa_jobs.sh"
salsa_variables_file=$(dirname "${BASH_SOURCE[0]}")/salsa_variables.txt

# `salsa_settings YML`: the variables that YML sets, NAME=VALUE a line, its
# quotes taken off; a variable that neither Salsa CI's files nor the table
# of jobs define is refused, and the status is 1.
salsa_settings() {
  local settings name known=true
  settings=$(awk '/^variables:/ { on = 1; next } /^[^ #]/ { on = 0 }
    on && /^  [A-Za-z_][A-Za-z0-9_]*:/ {
      line = $0; sub(/^  /, "", line); name = line; sub(/:.*/, "", name)
      value = line; sub(/^[^:]*: */, "", value); sub(/ +#.*$/, "", value)
      gsub(/^["\x27]|["\x27]$/, "", value); print name "=" value }' "$1")
  while IFS='=' read -r name _; do
    [[ -n $name ]] || continue
    if [[ $name =~ ^SALSA_CI_(EN|DIS)ABLE_(.+)$ ]] &&
        grep -q "^[^|]*|${BASH_REMATCH[2]}|" <<<"$salsa_jobs"; then
      continue
    fi
    grep -q -E "^$name(=|$)" "$salsa_variables_file" && continue
    echo "$1 sets $name, which Salsa CI does not define" >&2
    known=false
  done <<<"$settings"
  $known || return 1
  echo "$settings"
}

# `salsa_value SETTINGS NAME`: NAME's value in SETTINGS (salsa_settings'
# output), or else its default in Salsa CI's files, or nothing.
salsa_value() {
  local line
  line=$(grep -m 1 "^$2=" <<<"$1") ||
    line=$(grep -m 1 "^$2=" "$salsa_variables_file") || return 0
  echo "${line#*=}"
}

# `salsa_true VALUE`: VALUE is one that Salsa CI's rules take for true.
salsa_true() { [[ $1 =~ ^(1|yes|true)$ ]]; }

# `salsa_allowed_to_fail YML JOB`: Salsa CI's own definition of JOB, or YML,
# sets `allow_failure: true` on it: missing-breaks's does.
salsa_allowed_to_fail() {
  [[ $2 != missing-breaks ]] || return 0
  awk -v job="$2:" '/^[^ #]/ { in_job = ($0 == job || $0 == "\"" substr(job, 1,
    length(job) - 1) "\":") } in_job && /^  allow_failure: *true *$/ { found = 1 }
    END { exit !found }' "$1"
}

# `salsa_list YML`: the jobs of Salsa CI's that YML leaves on, one a line,
# as Salsa CI's rules decide: ENABLE true runs a job; else
# SALSA_CI_DISABLE_ALL_TESTS true stops every job but the builds; else
# DISABLE true, or by default, stops it. test-uscan needs debian/watch,
# autopkgtest i386 needs build i386. A job that YML allows to fail is
# marked "(allowed to fail)": it gates nothing. Fails on an unknown
# variable.
salsa_list() {
  local settings name suffix disabled on
  settings=$(salsa_settings "$1") || return 1
  while IFS='|' read -r name suffix disabled _; do
    [[ -n $disabled ]] || continue
    on=true
    if [[ -n $suffix ]] && ! salsa_true "$(salsa_value "$settings" "SALSA_CI_ENABLE_$suffix")"; then
      if [[ $name != build* ]] &&
          salsa_true "$(salsa_value "$settings" SALSA_CI_DISABLE_ALL_TESTS)"; then
        on=false
      fi
      local value
      value=$(salsa_value "$settings" "SALSA_CI_DISABLE_$suffix")
      ! salsa_true "${value:-$disabled}" || on=false
    fi
    [[ $name != test-uscan || -e ${1%/*}/watch ]] || on=false
    if [[ $name == 'autopkgtest i386' ]] &&
        salsa_true "$(salsa_value "$settings" SALSA_CI_DISABLE_BUILD_PACKAGE_I386)"; then
      on=false
    fi
    $on || continue
    if salsa_allowed_to_fail "$1" "$name"; then
      echo "$name (allowed to fail)"
    else
      echo "$name"
    fi
  done <<<"$salsa_jobs"
}

# `salsa_packaged CHANGELOG`: the version of CHANGELOG's top entry, which
# every passed line of the jobs names.
salsa_packaged() { sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$1"; }

# `salsa_own_jobs`: CI's own jobs, which run wherever Salsa CI's do.
salsa_own_jobs() { awk -F'|' '$2 == "" && $3 == "" { print $1 }' <<<"$salsa_jobs"; }
