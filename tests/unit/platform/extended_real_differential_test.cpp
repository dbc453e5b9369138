// The software extended real against the x87 hardware behind this build's
// long double: every operation on every sample pair gives the same bits,
// and the decimal conversions give what strtold and to_chars give.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "native_extended.h"
#include "number_samples.h"

namespace {

// Puts the sign, biased exponent and significand in hex beside the decimal value, so that a
// failure shows which bits are off: 1.0 reads +3fff:8000000000000000 (1). The cast matches %llx,
// since uint64_t may be unsigned long.
std::string shown(ExtendedReal x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c%04x:%016llx (%.20Lg)", x.negative() ? '-' : '+', x.biased_exponent(),
                static_cast<unsigned long long>(x.significand()), native(x));
  return buf;
}

// Compares bits, so +0 and -0 differ here, though a floating-point == would call them equal. NaNs
// are the exception: a non-finite value whose significand is not exactly 2^63 is a NaN, and two
// NaNs match whatever their sign and payload.
bool same(ExtendedReal a, ExtendedReal b) {
  const bool a_nan = !a.is_finite() && a.significand() != uint64_t{1} << 63;
  const bool b_nan = !b.is_finite() && b.significand() != uint64_t{1} << 63;
  if (a_nan || b_nan) return a_nan && b_nan;
  return a.negative() == b.negative() && a.biased_exponent() == b.biased_exponent() &&
         a.significand() == b.significand();
}

// Values of every kind: normal ones over the whole range and near each
// other, subnormal ones, the extremes, zeros and infinities.
std::vector<ExtendedReal> samples() {
  number_samples::Random r(80);
  std::vector<ExtendedReal> out;
  // The top significand bit is explicit in this format and must be set in a normal number, hence
  // the OR. The exponent must be 1 to 0x7ffe: 0 marks zeros and subnormals, 0x7fff infinities and
  // NaNs.
  auto normal = [&](uint16_t exponent) {
    return ExtendedReal(r.below(2) == 0, exponent, r.next() | uint64_t{1} << 63);
  };
  for (int i = 0; i < 2000; ++i) out.push_back(normal(static_cast<uint16_t>(1 + r.below(0x7ffe))));
  for (int i = 0; i < 2000; ++i) out.push_back(normal(static_cast<uint16_t>(16383 - 70 + r.below(140))));
  // Near the smallest exponents, products and quotients can sink into the subnormals or to zero;
  // near the largest, in the next loop, they can overflow to infinity.
  for (int i = 0; i < 300; ++i) out.push_back(normal(static_cast<uint16_t>(1 + r.below(70))));
  for (int i = 0; i < 300; ++i) out.push_back(normal(static_cast<uint16_t>(0x7ffe - r.below(70))));
  // The shift of 1 to 63 keeps the top bit clear, as a subnormal needs, and varies the leading
  // zeros: a shift of 63 leaves at most the lowest bit.
  for (int i = 0; i < 300; ++i) out.push_back({r.below(2) == 0, 0, r.next() >> (1 + r.below(63))});
  // Whole numbers and short decimals, as the calculator meets them.
  for (int i = 0; i < 1000; ++i) out.push_back(extended(static_cast<long double>(r.below(1000000)) / 1000));
  for (long double x : {0.0L, -0.0L, 1.0L, -1.0L, 0.1L, 100.0L, std::numeric_limits<long double>::max(),
                        std::numeric_limits<long double>::min(), std::numeric_limits<long double>::denorm_min(),
                        std::numeric_limits<long double>::infinity(), -std::numeric_limits<long double>::infinity()})
    out.push_back(extended(x));
  return out;
}

TEST(ExtendedRealDifferential, ArithmeticIsTheHardwares) {
  const std::vector<ExtendedReal> values = samples();
  number_samples::Random r(87);
  int differences = 0;
  auto check = [&](const char* op, ExtendedReal a, ExtendedReal b, ExtendedReal ours, long double theirs) {
    if (same(ours, extended(theirs))) return;
    if (++differences <= 10)
      ADD_FAILURE() << shown(a) << " " << op << " " << shown(b) << ": " << shown(ours) << ", hardware "
                    << shown(extended(theirs));
  };
  // On even rounds b gets an exponent within two of a's, clamped to 1..0x7ffe so that it stays
  // normal. In about a quarter of those its significand is a's with at most the low eight bits
  // changed, so a subtraction can cancel nearly all of it.
  for (int i = 0; i < 200000; ++i) {
    ExtendedReal a = values[r.below(values.size())], b = values[r.below(values.size())];
    // Half the pairs close in size, where additions cancel and products stay in range.
    if (i % 2 == 0 && a.is_finite() && b.is_finite() && !a.is_subnormal() && !b.is_subnormal() && !b.is_zero())
      b = ExtendedReal(b.negative(), static_cast<uint16_t>(std::clamp<int>(a.biased_exponent() + static_cast<int>(r.below(5)) - 2, 1, 0x7ffe)),
                       (r.below(4) == 0 ? a.significand() ^ r.below(256) : b.significand()) | uint64_t{1} << 63);
    const long double x = native(a), y = native(b);
    check("+", a, b, a + b, x + y);
    check("-", a, b, a - b, x - y);
    check("*", a, b, a * b, x * y);
    check("/", a, b, a / b, x / y);
  }
  EXPECT_EQ(differences, 0);
}

TEST(ExtendedRealDifferential, DecimalsAreThoseOfStrtoldAndToChars) {
  number_samples::Random r(4932);
  int differences = 0;
  auto report = [&](const std::string& what) {
    if (++differences <= 10) ADD_FAILURE() << what;
  };
  const std::vector<ExtendedReal> values = samples();
  for (size_t i = 0; i < values.size(); ++i) {
    const ExtendedReal x = values[i];
    // A quarter of those far from 1 is enough: their exact decimals are
    // long and slow to work out.
    const bool far = std::abs(x.biased_exponent() - 16383) > 300;
    // Zeros and infinities have no leading digit to compare, and the digit arithmetic below counts
    // on one.
    if (!x.is_finite() || x.is_zero() || (far && i % 4 != 0)) continue;
    for (int significant : {1, 15, 19}) {
      char buf[64];
      auto res = std::to_chars(buf, buf + sizeof buf, native(x), std::chars_format::scientific, significant - 1);
      const std::string theirs(buf, res.ptr);
      // Ours as to_chars would write it.
      const ExtendedDecimal d = extended_to_decimal(x, significant);
      std::string digits = std::to_string(d.digits);
      // The exponent of d belongs to its last digit, while scientific notation counts from the
      // first. 1.5 to 15 digits is 150000000000000 with exponent -14, and -14 + 15 - 1 gives e+00.
      const int exponent = d.exponent + significant - 1;
      std::string ours = (x.negative() ? "-" : "") + digits.substr(0, 1) + (significant > 1 ? "." + digits.substr(1) : "");
      char e[16];
      std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
      ours += e;
      if (ours != theirs) report(shown(x) + " to " + std::to_string(significant) + ": " + ours + ", to_chars " + theirs);
      // And back: the text with all its digits, and texts near halfway.
      for (const std::string& text : {theirs, theirs.substr(0, theirs.find('e')) + "4999" + theirs.substr(theirs.find('e')),
                                      theirs.substr(0, theirs.find('e')) + "5000000001" + theirs.substr(theirs.find('e'))}) {
        const long double expected = std::strtold(text.c_str(), nullptr);
        const size_t point = text.find('.'), e_at = text.find('e');
        std::string mantissa = text.substr(x.negative() ? 1 : 0, e_at - (x.negative() ? 1 : 0));
        int64_t shift = 0;
        // Dropping the point makes the mantissa a whole number, so the exponent falls by the
        // digits after the point: 1.25e+03 becomes 125 with shift -2, read as 125e1. One-digit
        // texts have no point and keep shift 0.
        if (point != std::string::npos) {
          shift = -static_cast<int64_t>(e_at - point - 1);
          mantissa.erase(mantissa.find('.'), 1);
        }
        const ExtendedReal read = extended_from_decimal(x.negative(), mantissa, std::stoll(text.substr(e_at + 1)) + shift);
        if (!same(read, extended(expected))) report('"' + text + "\": " + shown(read) + ", strtold " + shown(extended(expected)));
      }
    }
  }
  // Long texts of digits, whole and fractional.
  for (int i = 0; i < 3000; ++i) {
    // Up to 60 digits are far more than a 64-bit significand holds, so digits beyond the 20th can
    // still decide the rounding. Leading zeros occur too. Exponents run from -60 to 19, well
    // inside the range of the format.
    std::string digits;
    const size_t length = 1 + r.below(60);
    for (size_t k = 0; k < length; ++k) digits.push_back(static_cast<char>('0' + r.below(10)));
    const int64_t exponent = static_cast<int64_t>(r.below(80)) - 60;
    const std::string text = digits + "e" + std::to_string(exponent);
    const long double expected = std::strtold(text.c_str(), nullptr);
    const ExtendedReal read = extended_from_decimal(false, digits, exponent);
    if (!same(read, extended(expected))) report('"' + text + "\": " + shown(read) + ", strtold " + shown(extended(expected)));
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
