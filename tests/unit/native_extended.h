#pragma once
// The tests run on x86-64, whose long double is the coprocessor's 80-bit
// extended real: the same bits as ExtendedReal, so the hardware is the
// judge of the software's arithmetic and values can be written as literals.
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/extended_real.h"

static_assert(std::numeric_limits<long double>::digits == 64, "the tests need the x87 long double");

inline ExtendedReal extended(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  uint64_t significand;
  uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  return {(sign_exponent & 0x8000) != 0, static_cast<uint16_t>(sign_exponent & 0x7fff), significand};
}

inline long double native(ExtendedReal x) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = x.significand();
  const auto sign_exponent = static_cast<uint16_t>((x.negative() ? 0x8000 : 0) | x.biased_exponent());
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  long double out;
  std::memcpy(&out, bytes, sizeof out);
  return out;
}
