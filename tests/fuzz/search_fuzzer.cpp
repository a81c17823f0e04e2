// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// Checks the search against its definition on sequences the fuzzer chooses.
// The first byte picks how the rest is read: as a start value and then
// either one signed byte or eight bytes per step. Repeated steps, and so
// arithmetic tails, are then a matter of repeated bytes, which the fuzzer
// finds quickly; eight-byte steps reach every wrap-around.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "brute_force_oracle.h"
#include "progression_suffix.h"

namespace {

std::uint64_t take_bytes(const std::uint8_t*& data, std::size_t& size, std::size_t width) {
  std::uint64_t value = 0;
  std::memcpy(&value, data, width);
  data += width;
  size -= width;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + sizeof(std::uint64_t)) {
    return 0;
  }
  const bool wide_steps = (data[0] & 1U) != 0;
  ++data;
  --size;
  const std::size_t step_width = wide_steps ? sizeof(std::uint64_t) : 1;
  std::vector<std::int64_t> values{
      static_cast<std::int64_t>(take_bytes(data, size, sizeof(std::uint64_t)))};
  while (size >= step_width) {
    std::uint64_t step = take_bytes(data, size, step_width);
    if (!wide_steps) {
      // A one-byte step is signed on purpose: small in either direction.
      // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c)
      step = static_cast<std::uint64_t>(static_cast<std::int8_t>(step));
    }
    values.push_back(static_cast<std::int64_t>(static_cast<std::uint64_t>(values.back()) + step));
  }
  if (values.size() < 2) {
    return 0;
  }
  // An exact-size copy, so that AddressSanitizer sees any read past the end.
  const std::size_t count = values.size();
  const std::unique_ptr<std::int64_t[]> exact(new std::int64_t[count]);
  std::ranges::copy(values, exact.get());
  if (progression_suffix_start(exact.get(), static_cast<std::int32_t>(count)) !=
      progression_start_by_definition(values)) {
    std::abort();
  }
  return 0;
}
