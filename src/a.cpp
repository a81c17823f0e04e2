// SPDX-FileCopyrightText: 2026 The progression-suffix authors
// SPDX-License-Identifier: MIT
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "progression_suffix.h"

namespace {

// Cases of up to this many values live in a fixed array on the stack, so the
// many short cases of a typical input cost no heap allocation.
constexpr std::int32_t short_case_capacity = 16;

// The first heap block of a longer case holds at most this many values
// (32 KiB), so that a count far beyond the values that follow it reserves
// next to nothing: a block this small comes from the heap that is already
// there, below glibc's 128 KiB threshold for a mapping of its own. Doubling
// from here takes a case of 10^7 values to its size in 12 steps.
constexpr std::int32_t first_capacity = 4096;

// The most values whose size in bytes a size_t can hold: 2^29 - 1 where
// size_t has 32 bits, which a count can pass.
constexpr std::size_t max_storable_values = SIZE_MAX / sizeof(std::int64_t);

// A growth that adds at least this many bytes has its pages mapped in one
// call. Smaller ones come from the heap that is already there, whose pages
// are mostly mapped; a call for them would cost more than it saves.
constexpr std::size_t min_populated_bytes = std::size_t{256} * 1024;

void free_values(std::int64_t* values) { std::free(values); }

// Asks the kernel to map the whole pages of a new part of the store now, in
// one call, where each page would otherwise cost a fault of its own when
// the first value lands in it: on a case of 10^7 values, those faults took
// a fifth of the run. Only pages that this growth's values will fill are
// mapped, so memory stays within one growth of the values read. A kernel
// without the call (before Linux 5.14) refuses it, and the pages then come
// one fault at a time, as they would without it.
void map_pages_now(std::int64_t* first, std::size_t values) {
#ifdef MADV_POPULATE_WRITE
  std::size_t bytes = values * sizeof(std::int64_t);
  if (bytes < min_populated_bytes) {
    return;
  }
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  void* begin = first;
  if (std::align(page, page, begin, bytes) != nullptr) {
    static_cast<void>(madvise(begin, bytes - (bytes % page), MADV_POPULATE_WRITE));
  }
#else
  static_cast<void>(first);
  static_cast<void>(values);
#endif
}

// A raw block, so that it can grow with realloc: glibc remaps large blocks
// instead of copying them, and growth then does not double the peak.
using heap_store = std::unique_ptr<std::int64_t, decltype(&free_values)>;

enum class read_outcome : std::uint8_t { complete, truncated, out_of_memory };

// Makes room for more values: doubles the store, never past `count`. Where
// that does not fit (an address-space limit, say), smaller steps are tried
// before giving up. Returns false when no step fits.
bool grow_store(heap_store& store, std::int32_t& capacity, std::int32_t count) {
  const std::int32_t remaining = count - capacity;
  const std::int32_t smallest = std::min(first_capacity, remaining);
  for (std::int32_t increment = std::min(std::max(capacity, first_capacity), remaining);
       increment >= smallest; increment /= 2) {
    const std::size_t grown_capacity =
        static_cast<std::size_t>(capacity) + static_cast<std::size_t>(increment);
    if (grown_capacity > max_storable_values) {
      continue;
    }
    // A failed realloc leaves the old block, which the store keeps.
    std::int64_t* const old = store.release();
    auto* const grown =
        static_cast<std::int64_t*>(std::realloc(old, grown_capacity * sizeof(std::int64_t)));
    store.reset(grown != nullptr ? grown : old);
    if (grown != nullptr) {
      map_pages_now(grown + capacity, static_cast<std::size_t>(increment));
      capacity += increment;
      return true;
    }
  }
  return false;
}

// Reads values into [first, last); false at the first one that cannot be
// read: once the stream has failed, no later read can store anything.
bool read_range(std::istream& in, std::int64_t* first, const std::int64_t* last) {
  for (; first != last; ++first) {
    if (!(in >> *first)) {
      return false;
    }
  }
  return true;
}

// Reads `count` values into a heap store that grows as they arrive, so that
// memory follows the values read, not the count.
read_outcome read_into_heap(std::istream& in, std::int32_t count, heap_store& store) {
  std::int32_t capacity = 0;
  while (capacity < count) {
    const std::int32_t filled = capacity;
    if (!grow_store(store, capacity, count)) {
      return read_outcome::out_of_memory;
    }
    if (!read_range(in, store.get() + filled, store.get() + capacity)) {
      return read_outcome::truncated;
    }
  }
  return read_outcome::complete;
}

// Reads one case's values and writes its line, if it has one. Returns false
// when the run cannot go on: the values did not fit in memory, or the line
// could not be written, and reading further would be for nothing.
bool answer_case(std::istream& in, std::int32_t count) {
  if (count < 1) {
    return true;
  }
  std::array<std::int64_t, short_case_capacity> short_case;  // filled before it is read
  heap_store heap(nullptr, &free_values);
  const std::int64_t* values = short_case.data();
  read_outcome outcome = read_outcome::complete;
  if (count <= short_case_capacity) {
    if (!read_range(in, short_case.data(), short_case.data() + count)) {
      outcome = read_outcome::truncated;
    }
  } else {
    outcome = read_into_heap(in, count, heap);
    values = heap.get();
  }
  if (outcome == read_outcome::out_of_memory) {
    return false;
  }
  if (count == 1) {
    return std::fputs("1\n", stdout) != EOF;
  }
  // A case with missing values gets no line: its answer would rest on
  // values that are not in the input.
  if (outcome == read_outcome::truncated) {
    return true;
  }
  // printf fails when the buffer it fills cannot be flushed.
  return std::printf("%d\n", progression_suffix_start(values, count)) >= 0;
}

}  // namespace

int main() {
  // For speed: without these, libstdc++ reads standard input a character at
  // a time through C stdio and flushes std::cout before every read. They also
  // change where a read error shows: in the C++ stream's bad state, or (with
  // synchronisation on, and always with libc++) only in C stdio's error flag
  // for stdin, so both are checked at the end.
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  bool stopped = false;
  std::int32_t count = 0;
  while (!stopped && std::cin >> count) {
    stopped = !answer_case(std::cin, count);
  }

  // Every line's write was checked; what is left in the buffer is checked here.
  const bool output_failed = std::fflush(stdout) != 0;
  const bool input_failed = std::cin.bad() || std::ferror(stdin) != 0;
  return stopped || output_failed || input_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
