#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

double read_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number.push_back('-');
    ++i;
  }
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(c);
  }
  if (!digits) return 0.0;
  if (number.back() == '.') number.pop_back();
  // from_chars wants a digit before the point.
  size_t sign = number[0] == '-' ? 1 : 0;
  if (number[sign] == '.') number.insert(sign, 1, '0');
  double value = 0.0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (ec == std::errc::result_out_of_range) {
    // Beyond any double: infinite, so that it shows as a number too long to
    // show; below the smallest: zero.
    size_t first = number.find_first_not_of("-0");
    bool huge = first != std::string::npos && number[first] != '.';
    value = huge ? HUGE_VAL : 0.0;
    if (sign == 1) value = -value;
  }
  return value;
}

std::optional<std::string> format_fixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::nullopt;
  bool negative = std::signbit(value);
  // Shortest round-trip form, then decimal rounding on its digits.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos))
    if (c != '.') digits.push_back(c);
  int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());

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
