// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "brute_force_oracle.h"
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
  const char* name{};
  std::vector<std::int64_t> values;
  std::int32_t expected{};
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

// `front` values on pages that cannot be read, then `readable` values from
// the start of a page, then a page that cannot be read where the readable
// values fill their pages exactly. Reading any value in front faults.
struct fenced_values {
  std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::size_t front_bytes;
  std::size_t readable_bytes;
  char* mapping;

  static std::size_t whole_pages(std::size_t bytes, std::size_t page) {
    return (bytes + page - 1) / page * page;
  }

  fenced_values(std::size_t front, std::size_t readable)
      : front_bytes(whole_pages(front * sizeof(std::int64_t), page)),
        readable_bytes(whole_pages(readable * sizeof(std::int64_t), page)),
        mapping(static_cast<char*>(mmap(nullptr, front_bytes + readable_bytes + page, PROT_NONE,
                                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
    if (mapping == MAP_FAILED ||
        mprotect(mapping + front_bytes, readable_bytes, PROT_READ | PROT_WRITE) != 0) {
      throw std::runtime_error("mmap failed");
    }
  }
  fenced_values(const fenced_values&) = delete;
  fenced_values& operator=(const fenced_values&) = delete;
  ~fenced_values() { munmap(mapping, front_bytes + readable_bytes + page); }

  [[nodiscard]] std::int64_t* first_readable() const {
    return reinterpret_cast<std::int64_t*>(mapping + front_bytes);
  }
};

// The values in front of the step that breaks the progression lie on pages
// that fault, and so does the page after the last value where it ends a
// page. The search must answer from the back, reading only the tail and the
// value in front of it.
TEST(Search, ReadsNothingInFrontOfTheBreakNorPastTheLastValue) {
  constexpr std::size_t front = 4000;
  // 511: the tail and the value in front of it fill one page exactly.
  for (const std::size_t tail : {std::size_t{2}, std::size_t{3}, std::size_t{511}}) {
    const fenced_values fence(front, tail + 1);
    std::int64_t* readable = fence.first_readable();
    readable[0] = 100;  // breaks the step of 3 that follows
    for (std::size_t i = 0; i < tail; ++i) {
      readable[1 + i] = 1000 + (3 * static_cast<std::int64_t>(i));
    }
    const auto count = static_cast<std::int32_t>(front + tail + 1);
    EXPECT_EQ(progression_suffix_start(readable - front, count),
              count - static_cast<std::int32_t>(tail) + 1)
        << "tail of " << tail;
  }
}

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
    const auto length = static_cast<std::size_t>(2 + (random() % 12));
    std::vector<std::int64_t> values(length);
    for (auto& value : values) {
      value = random() % 4 == 0 ? notable[static_cast<std::size_t>(random() % notable.size())]
                                : static_cast<std::int64_t>(random() % 7) - 3;
    }
    // Give most sequences an arithmetic tail of random length, with a step
    // that may wrap around the ends of the range.
    const auto tail = static_cast<std::size_t>(random() % length);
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
