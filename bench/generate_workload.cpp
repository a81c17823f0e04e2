// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// Writes one of the benchmark workloads to standard output, the same bytes
// on every run: `generate_workload SHAPE [DIVISOR]`, where SHAPE is mixed,
// tiny, short, boundary or huge and DIVISOR shrinks the workload (for a quick smoke
// run). Exits 1 when the text could not all be written.
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

// Buffers the text and writes it in large blocks.
class text_sink {
 public:
  void number(std::int64_t value, char separator) {
    std::array<char, 24> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    buffer.append(digits.data(), end);
    buffer += separator;
    if (buffer.size() > (1U << 20)) {
      flush();
    }
  }

  // A failed write shows in the stream's error state, which main checks.
  void flush() {
    static_cast<void>(std::fwrite(buffer.data(), 1, buffer.size(), stdout));
    buffer.clear();
  }

 private:
  std::string buffer;
};

using random_source = std::mt19937_64;

std::int64_t uniform(random_source& random, std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random);
}

// Cases of 1 to 2000 values of up to 13 digits, each with an arithmetic tail
// of random length.
void mixed(random_source& random, text_sink& out, std::int64_t total_values) {
  constexpr std::int64_t bound = 4'000'000'000'000;
  for (std::int64_t written = 0; written < total_values;) {
    const std::int64_t count = uniform(random, 1, 2000);
    const std::int64_t tail_from = count - uniform(random, 0, count);
    const std::int64_t step = uniform(random, -1'000'000'000, 1'000'000'000);
    out.number(count, '\n');
    std::int64_t value = 0;
    for (std::int64_t i = 0; i < count; ++i) {
      value = i > tail_from ? value + step : uniform(random, -bound, bound);
      out.number(value, i + 1 == count ? '\n' : ' ');
    }
    written += count;
  }
}

// Cases of `fewest` to `most` values, each drawn by `value`: few tokens to a
// case, so that per-case and output costs show.
template <typename value_source>
void few_value_cases(random_source& random, text_sink& out, std::int64_t total_values,
                     std::int64_t fewest, std::int64_t most, value_source value) {
  for (std::int64_t written = 0; written < total_values;) {
    const std::int64_t count = uniform(random, fewest, most);
    out.number(count, ' ');
    for (std::int64_t i = 0; i < count; ++i) {
      out.number(value(), i + 1 == count ? '\n' : ' ');
    }
    written += count;
  }
}

// One case whose second half is a progression.
void huge(random_source& random, text_sink& out, std::int64_t total_values) {
  constexpr std::int64_t bound = 500'000'000'000;
  out.number(total_values, '\n');
  std::int64_t value = 0;
  for (std::int64_t i = 0; i < total_values; ++i) {
    value = i > total_values / 2 ? value + 7919 : uniform(random, -bound, bound);
    out.number(value, i + 1 == total_values ? '\n' : ' ');
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view shape = argc > 1 ? argv[1] : "";
  const std::int64_t divisor = argc > 2 ? std::max(1LL, std::strtoll(argv[2], nullptr, 10)) : 1;
  random_source random(20261216);
  text_sink out;
  if (shape == "mixed") {
    mixed(random, out, 10'000'000 / divisor);
  } else if (shape == "tiny") {
    // Values anywhere in the 64-bit range.
    few_value_cases(random, out, 6'000'000 / divisor, 1, 3,
                    [&] { return static_cast<std::int64_t>(random()); });
  } else if (shape == "short" || shape == "boundary") {
    // Values of up to 4 digits: short tokens, so that what each case costs
    // beyond extracting them shows. Boundary cases lie on both sides of the
    // largest case that the filter holds without the heap.
    const bool boundary = shape == "boundary";
    few_value_cases(random, out, 20'000'000 / divisor, boundary ? 10 : 1, boundary ? 20 : 3,
                    [&] { return uniform(random, -9999, 9999); });
  } else if (shape == "huge") {
    huge(random, out, 10'000'000 / divisor);
  } else {
    static_cast<void>(
        std::fputs("usage: generate_workload mixed|tiny|short|boundary|huge [DIVISOR]\n", stderr));
    return 2;
  }
  out.flush();
  // A write error may have come at any block, not only at the last flush.
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  return written ? 0 : 1;
}
