// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#ifndef BRUTE_FORCE_ORACLE_H
#define BRUTE_FORCE_ORACLE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The answer straight from its definition, for checking the search: the
// smallest 1-based position whose suffix has all its steps equal, steps
// taken modulo 2^64. Every suffix is checked from its own front, unlike the
// search, which walks from the back and stops early; so the two share no
// shortcut, and a fault in one shows against the other.
inline std::int32_t progression_start_by_definition(const std::vector<std::int64_t>& values) {
  const auto step = [&](std::size_t i) {
    return static_cast<std::uint64_t>(values[i]) - static_cast<std::uint64_t>(values[i - 1]);
  };
  for (std::size_t start = 0; start < values.size(); ++start) {
    bool all_equal = true;
    for (std::size_t i = start + 2; i < values.size() && all_equal; ++i) {
      all_equal = step(i) == step(start + 1);
    }
    if (all_equal) {
      return static_cast<std::int32_t>(start + 1);
    }
  }
  return -1;
}

#endif
