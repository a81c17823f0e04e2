// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// The rulers for the filter's speed, with the same stream mechanism and
// settings as the filter. With no argument, the ceiling: it extracts every
// token as a 64-bit integer and does nothing else but sum them, so that the
// work cannot be optimised away. With `lines`, it reads the tokens as cases,
// a count and that many values, and writes one "%d\n" line for each case of
// count 1 or more: all that the filter does, but for holding and searching.
// With `populated`, it also holds each case's values, in a store mapped in
// one call before the first value arrives: the least that reading and
// keeping a large case can cost. It trusts the count, so it is a ruler for
// inputs whose counts are true, such as the huge workload.
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <numeric>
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

int one_populated_store_per_case() {
  for (std::int32_t count = 0; std::cin >> count;) {
    if (count < 1) {
      continue;
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(std::int64_t);
    void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapping == MAP_FAILED) {
      return 1;
    }
    auto* values = static_cast<std::int64_t*>(mapping);
    for (std::int32_t i = 0; i < count && std::cin >> values[i]; ++i) {
    }
    const std::uint64_t sum = std::accumulate(values, values + count, std::uint64_t{0},
                                              [](std::uint64_t total, std::int64_t value) {
                                                return total + static_cast<std::uint64_t>(value);
                                              });
    std::printf("%d\n", static_cast<int>(sum % 3) + 1);
    munmap(mapping, bytes);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "lines") {
    return one_line_per_case();
  }
  return mode == "populated" ? one_populated_store_per_case() : sum_every_token();
}
