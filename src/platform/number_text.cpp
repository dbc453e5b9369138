#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

NumberRead read_number_prefix(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin;
  while (p < end && *p == ' ') ++p;
  // from_chars takes a "-" itself but no "+".
  const char* number = p;
  bool plus = p < end && *p == '+';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (plus) number = p;
  bool point = false;
  bool digits = false;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      digits = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  NumberRead read{0.0, static_cast<size_t>(p - begin)};
  if (!digits) return read;
  auto [stop, ec] = std::from_chars(number, p, read.value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Beyond any double: infinite, so that it shows as a number too long to
    // show; below the smallest: zero.
    std::string_view digits_read(number, static_cast<size_t>(p - number));
    size_t first = digits_read.find_first_not_of("-0");
    bool huge = first != std::string_view::npos && digits_read[first] != '.';
    read.value = huge ? HUGE_VAL : 0.0;
    if (*number == '-') read.value = -read.value;
  }
  return read;
}

double read_number(std::string_view text) { return read_number_prefix(text).value; }

namespace {

// A whole number well within the 53 bits of a double: its shortest form is
// its own digits, so no rounding is needed.
std::string whole_number_fixed(double value, int decimals) {
  char buf[24];
  long long whole = std::llabs(static_cast<long long>(value));
  auto res = std::to_chars(buf, buf + sizeof buf, whole);
  std::string out = std::signbit(value) && whole != 0 ? "-" : "";
  out.append(buf, res.ptr);
  if (decimals > 0) out.append(1, '.').append(static_cast<size_t>(decimals), '0');
  return out;
}

}  // namespace

std::optional<std::string> format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) return whole_number_fixed(value, decimals);
  bool negative = std::signbit(value);
  // Shortest round-trip form, then decimal rounding on its digits.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos))
    if (c != '.') digits.push_back(c);
  // "e+05" or "e-05": from_chars takes the "-" but no "+".
  std::string_view e = sci.substr(e_pos + 1);
  if (!e.empty() && e[0] == '+') e.remove_prefix(1);
  int exponent = 0;
  std::from_chars(e.data(), e.data() + e.size(), exponent);

  // digits[0] stands for 10^exponent; keep those down to 10^-decimals.
  int point = exponent + 1;  // digits before the decimal point
  int keep = point + decimals;
  if (keep < 0) {
    digits.assign(static_cast<size_t>(1 + decimals), '0');
    point = 1;
  } else {
    bool round_up = keep < static_cast<int>(digits.size()) && digits[keep] >= '5';
    digits.resize(static_cast<size_t>(keep), '0');
    if (round_up) {
      int k = keep - 1;
      for (; k >= 0 && digits[k] == '9'; --k) digits[k] = '0';
      if (k >= 0) {
        ++digits[k];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  // Make the integer part at least one digit.
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  std::string int_part = digits.substr(0, static_cast<size_t>(point));
  std::string frac_part = digits.substr(static_cast<size_t>(point));
  size_t nonzero = int_part.find_first_not_of('0');
  int_part = nonzero == std::string::npos ? "0" : int_part.substr(nonzero);
  if (int_part.size() > 18) return std::nullopt;
  bool zero = int_part == "0" && frac_part.find_first_not_of('0') == std::string::npos;

  std::string out = negative && !zero ? "-" : "";
  out += int_part;
  if (decimals > 0) out += "." + frac_part;
  return out;
}
