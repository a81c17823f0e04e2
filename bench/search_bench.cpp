// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
// Cost of the search per compared step, beside a ruler measured in the same
// run: a plain sum over the same values, the least any scan can cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "progression_suffix.h"

namespace {

std::vector<std::int64_t> progression(std::int64_t length) {
  std::vector<std::int64_t> values(static_cast<std::size_t>(length));
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = 3 + (7 * static_cast<std::int64_t>(i));
  }
  return values;
}

// Time per compared step: the rate of steps, inverted.
void count_steps(benchmark::State& state, std::int64_t steps) {
  state.counters["time_per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void whole_progression(benchmark::State& state) {
  const std::vector<std::int64_t> values = progression(state.range(0));
  const auto count = static_cast<std::int32_t>(values.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(progression_suffix_start(values.data(), count));
  }
  count_steps(state, state.range(0) - 1);
}

void sum_ruler(benchmark::State& state) {
  const std::vector<std::int64_t> values = progression(state.range(0));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const std::int64_t value : values) {
      sum += static_cast<std::uint64_t>(value);
    }
    benchmark::DoNotOptimize(sum);
  }
  count_steps(state, state.range(0) - 1);
}

// The last two steps differ: the search stops after one comparison,
// however long the case.
void early_break(benchmark::State& state) {
  std::vector<std::int64_t> values = progression(state.range(0));
  values.back() += 1;
  const auto count = static_cast<std::int32_t>(values.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(progression_suffix_start(values.data(), count));
  }
}

}  // namespace

BENCHMARK(whole_progression)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(sum_ruler)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 22);
BENCHMARK(early_break)->Arg(1 << 10)->Arg(1 << 22);

BENCHMARK_MAIN();
