// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#include "progression_suffix.h"

#include <cstdint>

namespace {

// Unsigned subtraction wraps by definition, which gives the two's-complement
// step without signed overflow.
std::uint64_t step_into(const std::int64_t* values, std::int32_t index) {
  return static_cast<std::uint64_t>(values[index]) - static_cast<std::uint64_t>(values[index - 1]);
}

}  // namespace

std::int32_t progression_suffix_start(const std::int64_t* values, std::int32_t count) {
  const std::uint64_t last_step = step_into(values, count - 1);
  for (std::int32_t index = count - 2; index >= 1; --index) {
    if (step_into(values, index) != last_step) {
      return index + 1;
    }
  }
  return 1;
}
