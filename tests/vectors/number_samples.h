#pragma once
// The doubles and number texts the conversions are checked on, the same in
// every build: the native differential test compares the program's
// conversions on them with the standard library's, and number_vectors
// prints the program's results so that another build's can be compared
// with the native ones byte for byte. Only integer arithmetic and exact
// double operations make them, so every build makes the same ones.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace number_samples {

// splitmix64: the same stream on every platform (the standard
// distributions differ between libraries).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, n).
  uint64_t below(uint64_t n) { return next() % n; }

 private:
  uint64_t state_;
};

inline double from_bits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

inline uint64_t bits_of(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// Near 10^k, by steps of exact IEEE arithmetic (no library function that
// another build might round otherwise).
inline double power_of_ten(int k) {
  double p = 1;
  for (int i = 0; i < std::abs(k); ++i) p = k < 0 ? p / 10 : p * 10;
  return p;
}

// About 330,000 finite doubles, each group where a conversion can go wrong.
inline std::vector<double> doubles() {
  std::vector<double> out;
  Random r(20270102);
  auto both_signs = [&](double x) {
    out.push_back(x);
    out.push_back(-x);
  };
  // Random bit patterns.
  while (out.size() < 100000) {
    double x = from_bits(r.next());
    if (std::isfinite(x)) out.push_back(x);
  }
  // Values typed with three decimals, and a few decimals more or less.
  for (int i = 0; i < 40000; ++i) both_signs(static_cast<double>(r.below(100000000)) / 1000);
  for (int i = 0; i < 10000; ++i) {
    double whole = static_cast<double>(r.below(1000000));
    out.push_back(whole / power_of_ten(1 + static_cast<int>(r.below(6))));
  }
  // Thirds and sevenths: long repeating digits.
  for (int i = 0; i < 20000; ++i) both_signs(static_cast<double>(r.below(1ull << 40)) / 7);
  for (int i = 0; i < 5000; ++i) out.push_back(static_cast<double>(r.below(1000000)) / 3);
  // Whole numbers scaled by powers of ten, small and large.
  for (int i = 0; i < 30000; ++i) {
    double whole = static_cast<double>(r.below(1ull << 53));
    out.push_back(whole * power_of_ten(static_cast<int>(r.below(61)) - 30));
  }
  // Whole numbers from 2^53 on, above 10^17 in particular.
  for (int i = 0; i < 15000; ++i) both_signs(static_cast<double>(100000000000000000ull + r.below(18346744073709551615ull)));
  for (int i = 0; i < 5000; ++i) {
    double whole = static_cast<double>(r.below(1ull << 53));
    out.push_back(std::ldexp(whole, 53 + static_cast<int>(r.below(120))));
  }
  // Subnormals, and the normals just above them.
  for (int i = 0; i < 20000; ++i) both_signs(from_bits(r.below(1ull << 52)));
  for (int i = 0; i < 5000; ++i) out.push_back(from_bits((1ull << 52) + r.below(1ull << 52)));
  // Boundaries: every power of two (where the gap below is half the gap
  // above) and its neighbours, powers of ten and theirs, the extremes.
  for (int e = -1074; e <= 1023; ++e) {
    double p = std::ldexp(1.0, e);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)})
      if (std::isfinite(x)) out.push_back(x);
  }
  for (int k = -323; k <= 308; ++k) {
    double p = power_of_ten(k);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) out.push_back(x);
  }
  for (double x : {0.0, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::denorm_min(), 9007199254740992.0, 9007199254740993.0,
                   9007199254740991.0, 1e15, 1e17, 1e18, 999999999999999872.0, 1e23, 5e-324})
    both_signs(x);
  // Ties of rounding to a few decimals: x.5, x.25, x.125 and their decimal
  // look-alikes.
  for (int i = 0; i < 10000; ++i) {
    double whole = static_cast<double>(r.below(1000000));
    both_signs(whole + 0.5);
    both_signs((whole * 8 + 1) / 8);
    both_signs((whole * 1000 + 5) / 1000);
  }
  return out;
}

// Texts read as numbers: the shapes typed into cells and read from display
// texts, long runs of digits, and numbers beyond any double either way.
inline std::vector<std::string> number_texts() {
  std::vector<std::string> out;
  Random r(19870423);
  auto digits = [&](size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + r.below(10)));
    return s;
  };
  // Each draw in a statement of its own: the order in which the operands of
  // one expression are evaluated differs between compilers.
  auto joined = [&](size_t whole, size_t fraction) {
    std::string s = digits(whole);
    return s + "." + digits(fraction);
  };
  for (int i = 0; i < 40000; ++i) out.push_back(joined(1 + r.below(9), 3));
  for (int i = 0; i < 40000; ++i) {
    size_t length = 1 + r.below(40);
    std::string s = digits(length);
    s.insert(r.below(length + 1), ".");
    if (r.below(2) == 0) s.insert(0, "-");
    out.push_back(s);
  }
  // 17 to 19 significant digits: where a double needs all of them.
  for (int i = 0; i < 20000; ++i) {
    size_t whole = 1 + r.below(3);
    out.push_back(joined(whole, 15 + r.below(5)));
  }
  // Long texts: the slow path of any parser.
  for (int i = 0; i < 2000; ++i) {
    size_t whole = 1 + r.below(400);
    out.push_back(joined(whole, r.below(400)));
  }
  for (int i = 0; i < 2000; ++i) {
    std::string zeros(r.below(330), '0');
    out.push_back("0." + zeros + digits(1 + r.below(30)));
  }
  for (const char* s : {"", "-", ".", "-.", "+", "+.5", "-.5", "5.", "0", "-0", "00000.00000", "1.2.3", "12abc",
                        "  7", "1e5", "9007199254740993", "9007199254740992.5", "179769313486231570815",
                        "0.0000000000000000000000000000000000000000000000000000000000000000000000000001"})
    out.push_back(s);
  out.push_back("1" + std::string(308, '0'));
  out.push_back("1" + std::string(309, '0'));
  out.push_back("-" + std::string(400, '9'));
  out.push_back("0." + std::string(323, '0') + "247032822920623272");  // half the smallest subnormal
  out.push_back("0." + std::string(323, '0') + "247032822920623273");
  out.push_back("0." + std::string(400, '0') + "1");
  return out;
}

}  // namespace number_samples
