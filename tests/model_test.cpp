// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// Random inputs from a grammar of counts, values, junk and whitespace, run
// through the built filter and compared with a small model of what it must
// do. PROPERTY_SEED and PROPERTY_INPUTS in the environment change the seed
// and the number of inputs, for longer runs by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "brute_force_oracle.h"
#include "run_filter.h"

namespace {

// ---- The model ----------------------------------------------------------

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal integers from the text the way the filter must: skip blanks,
// an optional sign, one or more digits, stop before the first other
// character. Once a read has failed, every later read fails as well.
struct token_reader {
  // Bound when the reader is made, as a reference must be.
  // cppcheck-suppress uninitMemberVarNoCtor
  const std::string& text;
  std::size_t at = 0;
  bool failed = false;

  // A number in [-negative_limit, positive_limit], or nothing.
  std::optional<std::int64_t> read(std::uint64_t negative_limit, std::uint64_t positive_limit) {
    if (failed) {
      return std::nullopt;
    }
    while (at < text.size() && is_blank(text[at])) {
      ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      negative = text[at] == '-';
      ++at;
    }
    if (at == text.size() || !is_digit(text[at])) {
      failed = true;
      return std::nullopt;
    }
    const std::uint64_t limit = negative ? negative_limit : positive_limit;
    std::uint64_t magnitude = 0;
    bool too_large = false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
      const auto digit = static_cast<std::uint64_t>(text[at] - '0');
      too_large = too_large || magnitude > (limit - digit) / 10;
      magnitude = too_large ? 0 : (magnitude * 10) + digit;
    }
    if (too_large) {
      failed = true;
      return std::nullopt;
    }
    // 0 - magnitude in unsigned arithmetic reaches the lowest value too.
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  }
};

std::string model_output(const std::string& input) {
  constexpr std::uint64_t count_low = 1ULL << 31;
  constexpr std::uint64_t count_high = count_low - 1;
  constexpr std::uint64_t value_low = 1ULL << 63;
  constexpr std::uint64_t value_high = value_low - 1;
  token_reader reader{input};
  std::string out;
  while (const std::optional<std::int64_t> count = reader.read(count_low, count_high)) {
    std::vector<std::int64_t> values;
    for (std::int64_t i = 0; i < *count; ++i) {
      const std::optional<std::int64_t> value = reader.read(value_low, value_high);
      if (!value) {
        break;
      }
      values.push_back(*value);
    }
    if (*count == 1) {
      out += "1\n";
    } else if (*count >= 2 && std::cmp_equal(values.size(), *count)) {
      out += std::to_string(progression_start_by_definition(values)) + "\n";
    }
  }
  return out;
}

// ---- The generator ------------------------------------------------------

constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();

struct input_generator {
  std::mt19937_64 random;

  std::uint64_t below(std::uint64_t bound) { return random() % bound; }
  // A size or index, which is narrower than 64 bits on 32-bit targets.
  std::size_t size_below(std::size_t bound) { return static_cast<std::size_t>(below(bound)); }
  bool one_in(std::uint64_t chance) { return below(chance) == 0; }

  std::string blank() {
    static const char blanks[] = {' ', '\t', '\n', '\r', '\v', '\f'};
    std::string text(1 + size_below(one_in(8) ? 6 : 2), ' ');
    for (char& c : text) {
      c = one_in(3) ? blanks[below(sizeof blanks)] : ' ';
    }
    return text;
  }

  // A number's text, now and then with a plus sign or leading zeros.
  std::string number(std::int64_t shown) {
    std::string digits = std::to_string(shown);
    const bool negative = shown < 0;
    if (negative) {
      digits.erase(0, 1);
    }
    if (one_in(8)) {
      digits.insert(0, 1 + size_below(20), '0');
    }
    // A plus now and then, and a minus before some zeros.
    const bool plus = !negative && one_in(8);
    const bool minus = negative || (!plus && shown == 0 && one_in(4));
    std::string sign;
    if (plus) {
      sign = "+";
    } else if (minus) {
      sign = "-";
    }
    return sign + digits;
  }

  std::string junk() {
    static const std::vector<std::string> junk_tokens = {
        "abc", "-", "+", "0x1f", "1e3", "12ab", std::string(1, '\0'), "\xd9\xa1\xd9\xa2", "--5",
        "+-1", "1,000", "9223372036854775808", "-9223372036854775809", "2147483648", "-2147483649",
        "99999999999999999999999", ".5",
        // A byte-order mark before 7, one token.
        "\xef\xbb\xbf"  // NOLINT(bugprone-suspicious-missing-comma)
        "7"};
    return junk_tokens[size_below(junk_tokens.size())];
  }

  std::int64_t count() {
    switch (below(12)) {
      case 0:
        return -static_cast<std::int64_t>(below(5)) - 1;
      case 1:
        return std::numeric_limits<std::int32_t>::min();
      case 2:
        return 0;
      case 3:
        return one_in(2) ? std::numeric_limits<std::int32_t>::max()
                         : 1 + static_cast<std::int64_t>(below(100000));
      default:
        return 1 + static_cast<std::int64_t>(below(one_in(4) ? 40 : 8));
    }
  }

  std::int64_t value() {
    static const std::vector<std::int64_t> notable = {min64, min64 + 1, -1, 0, 1, max64 - 1, max64};
    if (one_in(4)) {
      return notable[size_below(notable.size())];
    }
    return one_in(3) ? static_cast<std::int64_t>(random())
                     : static_cast<std::int64_t>(below(21)) - 10;
  }

  // Values whose tail, of random length, is arithmetic with a step that may
  // wrap around the ends of the range.
  std::vector<std::int64_t> values(std::size_t length) {
    std::vector<std::int64_t> values(length);
    for (auto& v : values) {
      v = value();
    }
    const std::uint64_t step = one_in(3) ? random() : below(7) - 3;
    for (std::size_t i = length - size_below(length + 1); i < length; ++i) {
      if (i > 0) {
        values[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(values[i - 1]) + step);
      }
    }
    return values;
  }

  std::string input() {
    std::string text = one_in(5) ? blank() : "";
    const std::uint64_t cases = below(6);
    for (std::uint64_t c = 0; c < cases; ++c) {
      const std::int64_t n = count();
      text += number(n) + blank();
      const std::size_t present =
          n < 1 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(n, 40));
      for (const std::int64_t v : values(present)) {
        text += (one_in(200) ? junk() : number(v)) + blank();
      }
    }
    if (one_in(4)) {
      text += junk() + (one_in(2) ? blank() : "") + number(value());
    }
    if (one_in(4) && !text.empty()) {
      text.resize(size_below(text.size() + 1));  // cut anywhere, even inside a number
    } else if (one_in(3) && !text.empty() && is_blank(text.back())) {
      text.pop_back();  // no final newline or blank
    }
    return text;
  }
};

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(Model, FilterAgreesWithTheModelOnRandomInputs) {
  const std::uint64_t seed = setting("PROPERTY_SEED", 20261216);
  const std::uint64_t inputs = setting("PROPERTY_INPUTS", 3000);
  input_generator generate{std::mt19937_64(seed)};
  for (std::uint64_t i = 0; i < inputs; ++i) {
    const std::string input = generate.input();
    const filter_result result = run_filter(input);
    const std::string expected = model_output(input);
    ASSERT_TRUE(result.out == expected && result.status == 0 && result.err.empty())
        << "input " << i << " of seed " << seed << ": " << testing::PrintToString(input)
        << "\nexpected: " << testing::PrintToString(expected)
        << "\nfilter:   " << testing::PrintToString(result.out) << " status " << result.status
        << " stderr " << testing::PrintToString(result.err);
  }
}

}  // namespace
