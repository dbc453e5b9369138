#pragma once
// Numbers as the program's runtime reads and prints them: a value is read
// from the left of a text up to the first character that cannot continue a
// decimal number, and printed in fixed point, never under a locale. Every
// conversion between a double and its decimal digits goes through here, the
// same code in every build, so that each build shows the same digits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Leading blanks are skipped; then an optional sign, digits and at most one
// point. No exponent. A text that shows no number reads as 0; a number
// beyond any double as an infinity, one too small for any as 0.
double read_number(std::string_view text);

// The same, read in place, with the number of characters the reading took
// (blanks, sign, digits and point, even when they show no number).
struct NumberRead {
  double value = 0.0;
  size_t length = 0;
};
NumberRead read_number_prefix(std::string_view text);

// A decimal as "-12.5e-3": an optional "-", digits with at most one point,
// an optional "e" with an optional "-" and digits, nothing else. The
// nearest double; beyond any double an infinity, below any 0.
double read_scientific(std::string_view text);

// The shortest decimal that reads back as the magnitude of a finite value:
// digits x 10^exponent, the digits without trailing zeros; of the shortest,
// the nearest, and of two as near the even one. A zero gives 0 x 10^0.
struct ShortestDecimal {
  uint64_t digits = 0;
  int exponent = 0;
};
ShortestDecimal shortest_decimal(double value);

// The value in fixed point with `decimals` digits after the point, rounded
// half away from zero on its shortest decimal, so 1.005 with 2 decimals is
// 1.01: the significant digits that remain (at most 18), and where they
// stand. Sized before it is written, so that a caller can put it in place.
class FixedNumber {
 public:
  // Nothing for a value that only an exponent form can show: not finite,
  // or 10^18 and beyond once rounded.
  static std::optional<FixedNumber> of(double value, int decimals);

  // "-12.35", "0.50", "7": a sign only when a digit other than 0 shows.
  size_t size() const;
  // Writes the size() characters at out.
  void write(char* out) const;
  std::string text() const;
  // The double the text reads as (read_number).
  double value() const;

 private:
  bool negative_ = false;
  uint64_t digits_ = 0;  // 0 when every digit shown is 0
  int digit_count_ = 0;
  int exponent_ = 0;  // digits_ x 10^exponent_ is the magnitude shown
  int decimals_ = 0;
};

// The text of FixedNumber::of: "-12.35", "0.50", "7".
std::optional<std::string> format_fixed(double value, int decimals);

// The shortest fixed-point text that reads back as the value ("-4", "0.1",
// "-0"); a whole number beyond 2^53 with all its own digits. Empty for a
// value that is not finite.
std::string decimal_text(double value);
