// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// The rulers for the filter's speed, with the same stream mechanism and
// settings as the filter. With no argument, the ceiling: it extracts every
// token as a 64-bit integer and does nothing else but sum them, so that the
// work cannot be optimised away. With `lines`, it reads the tokens as cases,
// a count and that many values, and writes one "%d\n" line for each case of
// count 1 or more: all that the filter does, but for holding and searching.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

int sum_every_token() {
  std::uint64_t sum = 0;
  for (std::int64_t value = 0; std::cin >> value;) {
    sum += static_cast<std::uint64_t>(value);
  }
  std::printf("%llu\n", static_cast<unsigned long long>(sum));
  return 0;
}

int one_line_per_case() {
  for (std::int32_t count = 0; std::cin >> count;) {
    std::uint64_t sum = 0;
    std::int64_t value = 0;
    for (std::int32_t i = 0; i < count && std::cin >> value; ++i) {
      sum += static_cast<std::uint64_t>(value);
    }
    if (count >= 1) {
      std::printf("%d\n", static_cast<int>(sum % 3) + 1);  // one digit, as most answers
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return argc > 1 && std::string_view(argv[1]) == "lines" ? one_line_per_case() : sum_every_token();
}
