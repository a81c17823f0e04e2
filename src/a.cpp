#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "progression_suffix.h"

namespace {

// A raw buffer, so that it can grow with realloc: glibc remaps large blocks
// instead of copying them, and growth then does not double the peak.
using value_store = std::unique_ptr<std::int64_t, decltype(&std::free)>;

// The first allocation of a case holds at most this many values, so that a
// count far beyond the values that follow it reserves no memory of its own.
constexpr std::int32_t first_capacity = 4096;

// Makes room for more values: doubles the store, never past `count`. Where
// that does not fit (an address-space limit, say), smaller steps are tried
// before giving up. Returns false when no step fits.
bool grow_store(value_store& store, std::int32_t& capacity, std::int32_t count) {
  const std::int32_t remaining = count - capacity;
  const std::int32_t smallest = std::min(first_capacity, remaining);
  for (std::int32_t increment = std::min(std::max(capacity, first_capacity), remaining);
       increment >= smallest; increment /= 2) {
    const std::size_t bytes = static_cast<std::size_t>(capacity + increment) * sizeof(std::int64_t);
    if (void* grown = std::realloc(store.get(), bytes)) {
      static_cast<void>(store.release());
      store.reset(static_cast<std::int64_t*>(grown));
      capacity += increment;
      return true;
    }
  }
  return false;
}

// Reads up to `count` values, stopping at the first one that cannot be read:
// once the stream has failed, no later read can store anything. Returns how
// many were read, or nothing when memory ran out.
std::optional<std::int32_t> read_values(std::istream& in, std::int32_t count, value_store& store) {
  std::int32_t capacity = 0;
  std::int32_t values_read = 0;
  while (values_read < count) {
    if (values_read == capacity && !grow_store(store, capacity, count)) {
      return std::nullopt;
    }
    if (!(in >> store.get()[values_read])) {
      break;
    }
    ++values_read;
  }
  return values_read;
}

}  // namespace

int main() {
  // Formatted extraction stays the input mechanism; these two only stop it
  // from synchronising with C stdio and flushing output before every read.
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);

  bool out_of_memory = false;
  std::int32_t count = 0;
  while (!out_of_memory && std::cin >> count) {
    if (count < 1) {
      continue;
    }
    value_store store(nullptr, &std::free);
    const std::optional<std::int32_t> values_read = read_values(std::cin, count, store);
    if (!values_read) {
      out_of_memory = true;
    } else if (count == 1) {
      std::fputs("1\n", stdout);
    } else if (*values_read == count) {
      std::printf("%d\n", progression_suffix_start(store.get(), count));
    }
    // A case with missing values gets no line: its answer would rest on
    // values that are not in the input.
  }

  const bool output_failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  return out_of_memory || std::cin.bad() || output_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
