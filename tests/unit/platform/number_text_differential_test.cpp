// The program's number conversions against the standard library's
// to_chars and from_chars, which the browser build lacks: on every sample
// double and text they must give the same digits and the same doubles.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "number_samples.h"
#include "platform/number_text.h"

namespace {

using number_samples::bits_of;

// Prints the bit pattern, so that 0 and -0 or two neighbouring doubles look different in a failure
// message.
std::string hex(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits_of(x)));
  return buf;
}

// The shortest form as to_chars writes it in scientific notation.
ShortestDecimal std_shortest(double x) {
  char buf[64];
  // The sign is dropped, so only the magnitude's digits come back. x must be finite: the text of
  // an infinity has no 'e' to split at, which is why std_format_fixed turns those away first.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = sci.find('e');
  ShortestDecimal d;
  int count = 0;
  for (char c : sci.substr(0, e))
    if (c != '.') {
      d.digits = d.digits * 10 + static_cast<uint64_t>(c - '0');
      ++count;
    }
  std::string_view exponent = sci.substr(e + 1);
  // from_chars accepts a minus but no plus, and would leave the exponent unread.
  if (exponent[0] == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), d.exponent);
  // The point is moved behind the last digit: 1.25e+02 gives digits 125 and count 3, so the
  // exponent becomes 2 - 2 = 0.
  d.exponent -= count - 1;
  if (d.digits == 0) d.exponent = 0;
  return d;
}

std::string std_decimal_text(double x) {
  // The longest texts are the tiny numbers, with a sign, "0." and up to 324 decimals; the largest
  // doubles need 309 digits.
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

// Fixed point on the digits of to_chars: round half away from zero on the
// shortest form, written out as text.
std::optional<std::string> std_format_fixed(double x, int decimals) {
  if (!std::isfinite(x)) return std::nullopt;
  ShortestDecimal d = std_shortest(x);
  std::string digits = d.digits == 0 ? "0" : std::to_string(d.digits);
  // 12.34 is 1234 with exponent -2, so the point stands after 4 - 2 = 2 digits.
  int point = static_cast<int>(digits.size()) + d.exponent;  // digits before the point
  if (d.exponent > 0) digits.append(static_cast<size_t>(d.exponent), '0');
  // Leading zeros give the number a digit before the point. 0.005 is "5" with point -2; three
  // zeros make it "0005" with point 1.
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  const size_t keep = static_cast<size_t>(point + decimals);
  // The first dropped digit alone decides. 1.005 to two places is "1005" with keep 3, and its 5
  // rounds up to 1.01, although the double itself lies slightly below 1.005.
  bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep, '0');
  // Carries from the last kept digit to the left for as long as a 9 turns into 0.
  for (size_t k = keep; up && k-- > 0;) {
    up = digits[k] == '9';
    digits[k] = up ? '0' : static_cast<char>(digits[k] + 1);
  }
  // The carry ran out of digits: 9.99 to one place goes from "99" to "00" and then "100" with
  // point 2, which is 10.0.
  if (up) {
    digits.insert(0, "1");
    ++point;
  }
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  // Strips leading zeros but leaves the last one, so a whole part of nothing but zeros stays "0".
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  // Counted after rounding, so a carry into a 19th digit also gives nothing.
  if (whole.size() > 18) return std::nullopt;
  std::string fraction = digits.substr(static_cast<size_t>(point));
  // The minus goes when no digit other than 0 is left: -0.001 to two places is 0.00.
  bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  return (std::signbit(x) && !zero ? "-" : "") + whole + (decimals > 0 ? "." + fraction : "");
}

// The number rule read with from_chars.
double std_read(std::string_view t) {
  // Leading spaces, one sign, then digits with at most one point; whatever follows is ignored, so
  // "  -1.5x" reads as -1.5.
  size_t i = t.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  std::string number;
  // Steps past either sign but copies only the minus, because from_chars rejects a plus.
  if (t[i] == '-' || t[i] == '+') number += t[i++] == '-' ? "-" : "";
  bool point = false, digits = false;
  for (; i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !point)); ++i) {
    point |= t[i] == '.';
    digits |= t[i] != '.';
    number += t[i];
  }
  // Without a digit the result is plain 0 even after a minus, while "-0" keeps its sign; the
  // comparison by bits sees the difference.
  if (!digits) return 0;
  double value = 0;
  // Out of range leaves value untouched, so the code below has to tell too large from too small.
  if (std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed).ec ==
      std::errc::result_out_of_range) {
    // The first character that is neither minus nor 0 tells: a digit means at least 1, hence too
    // large, and the point means a fraction too close to zero.
    bool huge = number.find_first_not_of("-0") != std::string::npos && number[number.find_first_not_of("-0")] != '.';
    value = number[0] == '-' ? -(huge ? HUGE_VAL : 0.0) : (huge ? HUGE_VAL : 0.0);
  }
  return value;
}

// Counts the differences and shows the first few.
class Differences {
 public:
  template <class Shown>
  void check(bool same, Shown shown) {
    if (same) return;
    // shown runs only for a reported difference, so the text is built ten times at most while the
    // count goes on.
    if (++count_ <= 10) ADD_FAILURE() << shown();
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

TEST(NumberTextDifferential, ShortestDigitsAreThoseOfToChars) {
  Differences differences;
  for (double x : number_samples::doubles()) {
    // Both sides must also split the value alike: 120 is 12 with exponent 1, not 120 with exponent
    // 0.
    ShortestDecimal ours = shortest_decimal(x), theirs = std_shortest(x);
    differences.check(ours.digits == theirs.digits && ours.exponent == theirs.exponent, [&] {
      return hex(x) + ": " + std::to_string(ours.digits) + "e" + std::to_string(ours.exponent) + ", to_chars " +
             std::to_string(theirs.digits) + "e" + std::to_string(theirs.exponent);
    });
  }
  EXPECT_EQ(differences.count(), 0);
}

TEST(NumberTextDifferential, DecimalTextIsToCharsInFixedPoint) {
  Differences differences;
  for (double x : number_samples::doubles()) {
    std::string ours = decimal_text(x), theirs = std_decimal_text(x);
    differences.check(ours == theirs, [&] { return hex(x) + ": " + ours + ", to_chars " + theirs; });
  }
  EXPECT_EQ(differences.count(), 0);
}

TEST(NumberTextDifferential, FixedPointRoundsTheDigitsOfToChars) {
  Differences differences;
  for (double x : number_samples::doubles())
    for (int decimals : {0, 2, 3, 17}) {
      // Optionals are compared, so where one side gives nothing the other must too.
      auto ours = format_fixed(x, decimals), theirs = std_format_fixed(x, decimals);
      differences.check(ours == theirs, [&] {
        return hex(x) + " with " + std::to_string(decimals) + ": " + ours.value_or("nothing") + ", to_chars " +
               theirs.value_or("nothing");
      });
    }
  EXPECT_EQ(differences.count(), 0);
}

TEST(NumberTextDifferential, ReadingIsFromChars) {
  Differences differences;
  auto check = [&](const std::string& text) {
    double ours = read_number(text), theirs = std_read(text);
    // By bits, because == would take 0 and -0 as equal.
    differences.check(bits_of(ours) == bits_of(theirs),
                      [&] { return '"' + text + "\": " + hex(ours) + ", from_chars " + hex(theirs); });
  };
  for (const std::string& text : number_samples::number_texts()) check(text);
  for (double x : number_samples::doubles()) check(std_decimal_text(x));
  // Halfway between two doubles, exactly, and a hair either side: the long
  // double holds the midpoint exactly and to_chars writes all its digits.
  number_samples::Random r(7);
  for (int i = 0; i < 20000; ++i) {
    // Patterns under this bound are the non-negative doubles less than 2^1023, so the next double
    // up is finite too.
    double x = number_samples::from_bits(r.below(0x7fe0000000000000ull));
    long double mid = (static_cast<long double>(x) + std::nextafter(x, HUGE_VAL)) / 2;
    // At most 308 digits, the point and 1100 decimals: 1409 characters.
    char buf[1500];
    // The lowest bit a midpoint can have is 2^-1075, which takes 1075 decimals, so 1100 cut
    // nothing off.
    auto res = std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::fixed, 1100);
    std::string exact(buf, res.ptr);
    exact.erase(exact.find_last_not_of('0') + 1);
    check(exact);
    // One more digit puts the text just above the midpoint: 0.125 becomes 0.1251.
    check(exact + "1");
    exact.back() = static_cast<char>(exact.back() - 1);
    check(exact + "9");
  }
  EXPECT_EQ(differences.count(), 0);
}

}  // namespace
