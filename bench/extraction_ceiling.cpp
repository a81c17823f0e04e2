// The ruler for the filter's speed: extracts every token as a 64-bit integer
// with the same stream mechanism and settings as the filter, and does
// nothing else but sum them, so that the work cannot be optimised away.
#include <cstdint>
#include <cstdio>
#include <iostream>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::uint64_t sum = 0;
  for (std::int64_t value = 0; std::cin >> value;) {
    sum += static_cast<std::uint64_t>(value);
  }
  std::printf("%llu\n", static_cast<unsigned long long>(sum));
  return 0;
}
