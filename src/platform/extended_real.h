#pragma once
// The PC's coprocessor number, the 80-bit extended real, in software: a
// sign, a 15-bit exponent and a 64-bit significand with its integer bit,
// each operation rounded to nearest, ties to even, with gradual underflow.
// The calculator computes in it, so that it shows the same digits whatever
// a build's long double is (80 bits on x86-64, 128 in WebAssembly).
#include <cstdint>
#include <string_view>

class ExtendedReal {
 public:
  constexpr ExtendedReal() = default;  // +0
  constexpr ExtendedReal(bool negative, uint16_t biased_exponent, uint64_t significand)
      : sign_exponent_(static_cast<uint16_t>((negative ? 0x8000 : 0) | (biased_exponent & 0x7fff))),
        significand_(significand) {}
  static ExtendedReal whole(int64_t n);
  static ExtendedReal infinity(bool negative) { return {negative, 0x7fff, uint64_t{1} << 63}; }

  bool negative() const { return (sign_exponent_ & 0x8000) != 0; }
  uint16_t biased_exponent() const { return sign_exponent_ & 0x7fff; }
  uint64_t significand() const { return significand_; }
  bool is_finite() const { return biased_exponent() != 0x7fff; }
  bool is_zero() const { return biased_exponent() == 0 && significand_ == 0; }
  // Neither zero nor infinite nor NaN, and below the smallest normal number.
  bool is_subnormal() const { return biased_exponent() == 0 && significand_ != 0; }

  ExtendedReal operator-() const;
  friend ExtendedReal operator+(ExtendedReal a, ExtendedReal b);
  friend ExtendedReal operator-(ExtendedReal a, ExtendedReal b) { return a + -b; }
  friend ExtendedReal operator*(ExtendedReal a, ExtendedReal b);
  friend ExtendedReal operator/(ExtendedReal a, ExtendedReal b);
  // Numerically: +0 and -0 are equal, a NaN equals nothing.
  friend bool operator==(ExtendedReal a, ExtendedReal b);

 private:
  uint16_t sign_exponent_ = 0;
  uint64_t significand_ = 0;
};

// The decimal digits x 10^exponent, rounded to nearest, ties to even; or an
// infinity beyond the largest.
ExtendedReal extended_from_decimal(bool negative, std::string_view digits, int64_t exponent);

// The magnitude of a finite, non-zero value to `significant` digits (1 to
// 19), rounded to nearest, ties to even: digits x 10^exponent with exactly
// that many digits.
struct ExtendedDecimal {
  uint64_t digits = 0;
  int exponent = 0;
};
ExtendedDecimal extended_to_decimal(ExtendedReal value, int significant);
