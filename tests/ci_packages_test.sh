#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The progression-suffix authors
# SPDX-License-Identifier: MIT
# `ci_packages_test.sh SOURCE`: the install line for CI's packages in
# HACKING.md names exactly the packages that .ci/run installs.
set -euo pipefail
source=$1
ci_packages=$(sed -n '/^packages=(/,/)/p' "$source/.ci/run" | tr -d '()' | sed 's/^packages=//' |
  tr -s ' \n' '\n' | sed '/^$/d' | sort)
listed_packages=$(sed -n '/^sudo apt-get install .*clang/,/[^\\]$/p' "$source/HACKING.md" |
  tr -d '\\' | sed 's/^sudo apt-get install//' | tr -s ' \n' '\n' | sed '/^$/d' | sort)
if [[ -z $ci_packages || $ci_packages != "$listed_packages" ]]; then
  printf 'HACKING.md and .ci/run name different packages:\n%s\n' \
    "$(diff <(echo "$listed_packages") <(echo "$ci_packages"))" >&2
  exit 1
fi
