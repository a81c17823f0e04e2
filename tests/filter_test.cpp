// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_filter.h"

namespace {

constexpr rlim_t mebibyte = rlim_t{1024} * 1024;

// Far more than the filter reads ahead before it can notice that output has
// failed: its input buffer and what fits in a pipe.
constexpr std::size_t read_ahead_bound = std::size_t{256} * 1024;

std::string repeated(const std::string& text, int times) {
  std::string copies;
  copies.reserve(text.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) {
    copies += text;
  }
  return copies;
}

// `count` zeros after their count: a case of that many values, answered 1.
std::string case_of_zeros(int count) {
  return std::to_string(count) + repeated(" 0", count) + "\n";
}

std::string file_text(const char* path) {
  const std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct filter_case {
  const char* name{};
  std::string input;
  std::string expected_out;
  int expected_status = 0;
  filter_setup setup = {};
  // The most input the filter may read: a run that must stop early has to
  // leave the rest unread.
  std::size_t most_input_read = SIZE_MAX;
};

void PrintTo(const filter_case& row, std::ostream* os) { *os << row.name; }

// Why `row` cannot show here what it tests, or "".
std::string reason_to_skip(const filter_case& row) {
  if (row.setup.address_space_limit != RLIM_INFINITY &&
      (!address_space_limits_work() || !filter_is_held_to(row.setup.address_space_limit))) {
    return "the sanitizer, wrapper or emulator needs more address space than the limit allows";
  }
  if (row.expected_status > 128 && under_valgrind()) {
    return "a process killed by a signal still holds its memory, which a leak check reports";
  }
  if ((row.setup.stdin_closed || row.setup.stdout_closed) &&
      !closed_standard_descriptors_stay_closed()) {
    return "a library preloaded into every program opens a file into the closed descriptor";
  }
  return "";
}

void expect_run(const filter_case& row) {
  const std::string skip = reason_to_skip(row);
  // The runs drop the environment's preload, so a closed descriptor stays
  // closed wherever CI runs, which requires every row it can run.
  if (row.setup.stdin_closed || row.setup.stdout_closed) {
    ASSERT_TRUE(skip.empty() || std::getenv("PROGRESSION_SUFFIX_REQUIRE_TOOLS") == nullptr) << skip;
  }
  if (!skip.empty()) {
    GTEST_SKIP() << skip;
  }
  const filter_result result = run_filter(row.input, row.setup);
  EXPECT_EQ(result.out, row.expected_out);
  EXPECT_EQ(result.status, row.expected_status);
  EXPECT_EQ(result.err, "");
  EXPECT_LE(result.input_read, row.most_input_read) << "of " << row.input.size() << " bytes";
}

class FilterTable : public testing::TestWithParam<filter_case> {};

TEST_P(FilterTable, WritesExpectedLinesStatusAndNothingOnStderr) { expect_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Grammar, FilterTable,
    testing::Values(
        filter_case{"empty_input", "", ""}, filter_case{"whitespace_only", " \t\n\r\v\f \n", ""},
        filter_case{"single_value", "1 42\n", "1\n"},
        filter_case{
            "arguments_are_ignored", "2 1 2\n", "1\n", 0, {.arguments = {"--help", "-", "x"}}},
        filter_case{"two_values", "2 7 1\n", "1\n"},
        filter_case{"tail_after_a_break", "5 1 2 4 6 8\n", "2\n"},
        filter_case{"two_cases_on_one_line", "5 1 2 4 6 8 4 1 2 3 10\n", "2\n3\n"},
        filter_case{"case_spread_over_lines", "4\n1\n\n2\n3\n\n10", "3\n"},
        filter_case{"every_whitespace_kind", "5\t1\n2\r4\v6\f8 \r\n", "2\n"},
        filter_case{"zero_count_takes_no_values", "0 3 1 2 3\n", "1\n"},
        filter_case{"negative_counts_take_no_values", "-4 3 1 2 3 -2147483648 2 1 1\n", "1\n1\n"},
        filter_case{"no_final_newline", "3 1 2 4", "2\n"},
        filter_case{"zero_count_last_without_newline", "2 1 2\n0", "1\n"},
        filter_case{"signs_and_leading_zeros_in_counts", "+3 1 2 3 003 1 2 4 -0 +0002 5 6\n",
                    "1\n2\n1\n"},
        filter_case{"signs_and_leading_zeros_in_values", "4 +008 -0 -007 -014\n", "2\n"},
        filter_case{"wrapping_steps", "3 -9223372036854775808 5 -9223372036854775798\n", "1\n"},
        filter_case{"ends_of_the_value_range",
                    "4 9223372036854775806 9223372036854775807 -9223372036854775808 "
                    "-9223372036854775807\n",
                    "1\n"},
        filter_case{"largest_count_with_few_values", "2147483647 1 2 3", ""},
        filter_case{"count_one_past_the_top_ends_the_run", "1 5 2147483648 1 2\n", "1\n"},
        filter_case{"count_one_past_the_bottom_ends_the_run", "1 5 -2147483649 1 2\n", "1\n"},
        filter_case{"word_for_a_count_ends_the_run", "1 5 2 1 2 abc 1 7\n", "1\n1\n"},
        filter_case{"lone_sign_for_a_count_ends_the_run", "1 5 - 1 2\n", "1\n"},
        filter_case{"nul_byte_for_a_count_ends_the_run", std::string("1 5\n\0 1 2\n", 10), "1\n"},
        filter_case{"a_sign_ends_the_number_before_it", "3 1-2-5\n4 1+2+3+5", "1\n3\n"},
        filter_case{"digits_then_letters_end_after_the_digits", "1 5 3 1 2 3ab 1 4\n", "1\n1\n"},
        filter_case{"hex_count_reads_as_zero_then_ends", "0x1f 1 2\n", ""},
        filter_case{"exponent_value_reads_as_mantissa", "2 4 1e3 1 9\n", "1\n"},
        filter_case{"value_one_past_the_top_gives_no_line", "1 5 3 1 2 9223372036854775808\n",
                    "1\n"},
        filter_case{"value_one_past_the_bottom_gives_no_line", "3 1 -9223372036854775809 2\n", ""},
        filter_case{"word_among_values_gives_no_line", "2 1 2 3 1 x 3 1 1\n", "1\n"},
        filter_case{"input_ending_among_values_gives_no_line", "2 1 2\n3 1 2\n", "1\n"},
        filter_case{"single_value_missing_still_answered", "1", "1\n"},
        filter_case{"single_value_out_of_range_still_answered_and_last",
                    "1 99999999999999999999 1 5\n", "1\n"}),
    [](const testing::TestParamInfo<filter_case>& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Faults, FilterTable,
    testing::Values(filter_case{"directory_as_stdin", "", "", 1, {.stdin_path = "/"}},
                    filter_case{"stdin_closed", "", "", 1, {.stdin_closed = true}},
                    filter_case{
                        "full_device_as_stdout", "2 1 2\n", "", 1, {.stdout_path = "/dev/full"}},
                    filter_case{"stdout_closed", "2 1 2\n", "", 1, {.stdout_closed = true}},
                    filter_case{"full_device_stops_reading_at_the_first_failed_write",
                                repeated("2 1 2\n", 200000),
                                "",
                                1,
                                {.stdout_path = "/dev/full"},
                                read_ahead_bound},
                    // 2049 lines of "1" overflow the 4096-byte output buffer
                    // once, and the final flush has nothing left to fail on.
                    filter_case{"failed_flush_in_mid_run_ends_with_status_one",
                                repeated("1 5\n", 2049),
                                "",
                                1,
                                {.stdout_path = "/dev/full"}},
                    filter_case{"reader_gone_with_sigpipe_ignored_stops_reading",
                                repeated("2 1 2\n", 200000),
                                "1\n",
                                1,
                                {.stdout_lines_taken = 1, .sigpipe_ignored = true},
                                read_ahead_bound},
                    filter_case{"reader_gone_after_one_line_ends_the_filter_by_sigpipe",
                                repeated("2 1 2\n", 200000),
                                "1\n",
                                128 + SIGPIPE,
                                {.stdout_lines_taken = 1}},
                    filter_case{"huge_count_with_few_values_reserves_nothing",
                                "2147483647 1 2 3",
                                "",
                                0,
                                {.address_space_limit = 16 * mebibyte}}),
    [](const testing::TestParamInfo<filter_case>& row) { return row.param.name; });

// Ten million values take 80 MB. Under a limit of 80 MB plus room for the
// program itself they fit only if growing the store never holds two copies
// or a doubled reservation; under 64 MiB they cannot fit at all. These inputs
// are built inside the tests so that other tests' processes do not pay.
TEST(Filter, CaseFitsWhenGrowingTheStoreKeepsOneCopy) {
  expect_run({"",
              "2 1 2\n" + case_of_zeros(10000000),
              "1\n1\n",
              0,
              {.address_space_limit = 80000000 + (40 * mebibyte)}});
}

TEST(Filter, CaseThatDoesNotFitEndsWithStatusOneAndKeepsEarlierLines) {
  expect_run({"",
              "3 1 2 3\n2 5 7\n" + case_of_zeros(10000000) + "2 1 2\n",
              "1\n1\n",
              1,
              {.address_space_limit = 64 * mebibyte}});
}

// The store doubles up to 2^23 values (64 MiB) long before the ten million
// values end. The next doubling, to 128 MiB, does not fit under this limit,
// but a smaller step does: the case must go on to its end, where it is
// found to be short of its count and writes no line.
TEST(Filter, StoreGrowsBySmallerStepsWhereDoublingDoesNotFit) {
  expect_run({"",
              "2 1 2\n2147483647" + repeated(" 0", 10000000) + "\n",
              "1\n",
              0,
              {.address_space_limit = 80000000 + (40 * mebibyte)}});
}

// A case whose arithmetic tail starts at `start` (1-based), after a value
// that breaks the step, with varied values in front of it.
std::string case_with_tail_from(std::int64_t count, std::int64_t start) {
  const std::int64_t step = 7919 + count;
  const std::int64_t tail_base = 1000003 * count;
  std::string text = std::to_string(count);
  for (std::int64_t position = 1; position <= count; ++position) {
    std::int64_t value = (position * position * 7907) % 1000033;
    if (position >= start) {
      value = tail_base + ((position - start) * step);
    } else if (position == start - 1) {
      value = tail_base - step - 1;
    }
    text += ' ' + std::to_string(value);
  }
  return text + '\n';
}

// Lengths on both sides of each boundary of the store: the array for short
// cases, the first heap block, and the first doubling, then far beyond. A
// tail from position 2 makes the search read the values of every batch; a
// tail that starts five values from the end makes it stop in the last one.
TEST(Filter, LongCasesAreAnsweredFromTheValuesOfEveryBatch) {
  std::string input;
  std::string expected;
  for (const std::int64_t count : {15, 16, 17, 4095, 4096, 4097, 8193, 100000}) {
    for (const std::int64_t start : {std::int64_t{2}, count - 4}) {
      input += case_with_tail_from(count, start);
      expected += std::to_string(start) + '\n';
    }
  }
  expect_run({"", input, expected});
}

// On a pipe, output waits in the buffer: the answer to a complete case is
// not written while the input stays open, only when it ends.
TEST(Filter, OnAPipeAnswersWaitForTheEndOfTheInput) {
  live_filter filter = start_live_filter(live_output::pipe);
  feed(filter, "3 1 2 4\n1 5\n");
  wait_until_waiting_for_input(filter);
  EXPECT_EQ(output_so_far(filter), "");
  const filter_result result = finish(filter);
  EXPECT_EQ(result.out, "2\n1\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// On a terminal, output goes line by line: each answer arrives as soon as
// its case is typed, before the next one is.
TEST(Filter, OnATerminalEachAnswerArrivesBeforeTheNextCaseIsTyped) {
  if (!terminals_work()) {
    GTEST_SKIP() << "a pseudo-terminal is not seen as a terminal here";
  }
  live_filter filter = start_live_filter(live_output::terminal);
  const std::vector<std::pair<std::string, std::string>> session = {
      {"3 1 2 4\n", "2\n"}, {"4 1 2 3 10\n", "3\n"}, {"1 7\n", "1\n"}};
  for (const auto& [typed, answer] : session) {
    feed(filter, typed);
    EXPECT_EQ(wait_for_lines(filter, 1), answer) << "after typing " << typed;
    if (testing::Test::HasFailure()) {
      break;  // each later answer would wait as long in vain
    }
  }
  const filter_result result = finish(filter);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// A huge count with three values behind it may take no more memory than
// those values need: the first block of its store is small, and nothing of
// the count is reserved up front. That block, 4096 values or 32 KiB, comes
// from the heap, which grows by at most that and malloc's 128 KiB of top
// padding, rounded up to whole pages (64 KiB on some architectures); a
// first block of 64 Ki values (512 KiB) would exceed the bound.
TEST(Filter, HugeCountWithFewValuesReservesLittleMoreThanAnIdleRun) {
  if (under_wrapper()) {
    GTEST_SKIP() << "the address space measured would be the wrapper's";
  }
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t first_block_and_heap_padding = (std::size_t{32 + 128} * 1024) + page;
  const std::size_t idle = memory_while_waiting_for_input("").address_space;
  const std::size_t waiting = memory_while_waiting_for_input("2147483647 1 2 3").address_space;
  EXPECT_LE(waiting, idle + first_block_and_heap_padding) << "idle: " << idle;
}

// A count far beyond its values: the store grows as the values arrive, by
// doubling, and its last growth is mapped before the input runs out, so the
// peak is at most twice what the values take; a store that grew threefold
// would pass that. The peak is printed, for bench/README.md.
TEST(Filter, CountFarBeyondItsValuesHoldsAtMostTwiceTheirMemory) {
  if (!address_space_limits_work()) {
    GTEST_SKIP() << "the sanitizer or wrapper has memory of its own";
  }
  constexpr std::size_t values = 10000000;
  const memory_use use =
      memory_while_waiting_for_input("100000000" + repeated(" 7", static_cast<int>(values)) + "\n");
  std::cout << "peak resident: " << use.peak_resident / mebibyte << " MiB\n";
  EXPECT_LE(use.peak_resident, 2 * values * sizeof(std::int64_t));
}

TEST(Filter, AnswersTheBundledSampleAsItsExpectedFileSays) {
  const std::string expected = file_text(SAMPLE_EXPECTED);
  ASSERT_FALSE(expected.empty()) << "cannot read " << SAMPLE_EXPECTED;
  expect_run({"", file_text(SAMPLE_INPUT), expected});
}

}  // namespace
