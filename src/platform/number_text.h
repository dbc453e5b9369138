#pragma once
// Numbers as the program's runtime reads and prints them: a value is read
// from the left of a text up to the first character that cannot continue a
// decimal number, and printed in fixed point, never under a locale.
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

// The value with exactly `decimals` digits after the point ("-12.35", "0.50",
// "7"), rounded half away from zero on the shortest decimal form that reads
// back to the value, so 1.005 gives 1.01. A value that only an exponent form
// can show (not finite, or 1E18 and beyond once rounded) gives nothing.
std::optional<std::string> format_fixed(double value, int decimals);
