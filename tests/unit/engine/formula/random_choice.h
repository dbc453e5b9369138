#pragma once
// Seeded random choices for the differential tests: the same seed gives the
// same texts on every machine.
#include <cstddef>
#include <random>

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  int below(int n) { return between(0, n - 1); }
  bool one_in(int n) { return below(n) == 0; }
  template <size_t N>
  const char* pick(const char* const (&items)[N]) {
    return items[below(static_cast<int>(N))];
  }

 private:
  std::mt19937 engine_;
};
