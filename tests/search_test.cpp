#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "definition.h"
#include "progression_suffix.h"

namespace {

constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();

// Values at and next to the ends of the range and around zero, where steps
// wrap or change sign.
const std::vector<std::int64_t> notable = {min64, min64 + 1, -1, 0, 1, max64 - 1, max64};

std::int32_t start_of(const std::vector<std::int64_t>& values) {
  return progression_suffix_start(values.data(), static_cast<std::int32_t>(values.size()));
}

struct search_case {
  const char* name;
  std::vector<std::int64_t> values;
  std::int32_t expected;
};

void PrintTo(const search_case& row, std::ostream* os) { *os << row.name; }

class SearchTable : public testing::TestWithParam<search_case> {};

TEST_P(SearchTable, FindsStartOfLongestProgressionSuffix) {
  EXPECT_EQ(start_of(GetParam().values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTable,
    testing::Values(
        search_case{"tail_after_a_break", {1, 2, 4, 6, 8}, 2},
        search_case{"whole_progression", {1, 3, 5, 7}, 1},
        search_case{"only_last_two", {1, 2, 3, 10}, 3},
        search_case{"longer_run_in_front_loses", {10, 20, 30, 31, 32, 33}, 3},
        search_case{"first_value_off", {3, 1, 2, 3, 4, 5}, 2},
        search_case{"two_equal_values", {5, 5}, 1}, search_case{"two_falling_values", {7, 1}, 1},
        search_case{"two_extremes", {max64, min64}, 1}, search_case{"constant", {4, 4, 4, 4}, 1},
        search_case{"negative_values", {-5, -3, -1}, 1},
        search_case{"three_values_last_steps_differ", {1, 2, 4}, 2},
        search_case{"wraps_at_the_bottom", {min64, 5, min64 + 10}, 1},
        search_case{"wraps_at_the_top", {max64 - 1, max64, min64, min64 + 1}, 1},
        search_case{
            "step_across_the_range_wraps_to_minus_one", {min64, max64, max64 - 1, max64 - 2}, 1},
        search_case{"true_differences_differ_by_2_to_64", {0, max64, -2}, 1},
        search_case{"huge_steps_that_differ", {min64, 0, max64}, 2}),
    [](const testing::TestParamInfo<search_case>& row) { return row.param.name; });

// Every sequence of length 2 to 6 over values at and next to the ends of the
// range and around zero: 137,249 sequences, which between them take every
// step that wraps around, in every position of a short case.
TEST(Search, AgreesWithTheDefinitionOnEveryShortSequenceOfNotableValues) {
  std::size_t checked = 0;
  for (std::size_t length = 2; length <= 6; ++length) {
    std::vector<std::size_t> digits(length, 0);  // an odometer over `notable`
    std::vector<std::int64_t> values(length);
    for (bool more = true; more; ++checked) {
      for (std::size_t i = 0; i < length; ++i) {
        values[i] = notable[digits[i]];
      }
      ASSERT_EQ(start_of(values), progression_start_by_definition(values))
          << testing::PrintToString(values);
      std::size_t position = 0;
      while (position < length && ++digits[position] == notable.size()) {
        digits[position++] = 0;
      }
      more = position < length;
    }
  }
  EXPECT_EQ(checked, 49U + 343U + 2401U + 16807U + 117649U);
}

// Longer sequences than the exhaustive check reaches, with arithmetic tails.
TEST(Search, AgreesWithTheDefinitionOnRandomSequences) {
  std::mt19937_64 random(20261216);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t length = 2 + random() % 12;
    std::vector<std::int64_t> values(length);
    for (auto& value : values) {
      value = random() % 4 == 0 ? notable[random() % notable.size()]
                                : static_cast<std::int64_t>(random() % 7) - 3;
    }
    // Give most sequences an arithmetic tail of random length, with a step
    // that may wrap around the ends of the range.
    const std::size_t tail = random() % length;
    const std::uint64_t step = random() % 3 == 0 ? random() : random() % 5;
    for (std::size_t i = length - tail; i < length; ++i) {
      if (i > 0) {
        values[i] = static_cast<std::int64_t>(static_cast<std::uint64_t>(values[i - 1]) + step);
      }
    }
    ASSERT_EQ(start_of(values), progression_start_by_definition(values))
        << testing::PrintToString(values);
  }
}

}  // namespace
