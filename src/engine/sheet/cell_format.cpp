#include "engine/sheet/cell_format.h"

#include <algorithm>
#include <cmath>

#include "platform/number_text.h"

namespace {

// Masks are cut from a source of 18 positions: never more than that.
struct Mask {
  int length;
  int integer_positions;
};

Mask number_mask(int d, int w) {
  int length = d == 0 ? w - 1 : w - d - 2 + 1 + d;
  length = std::clamp(length, 0, 18);
  return {length, d == 0 ? length : std::max(0, length - d - 1)};
}

}  // namespace

int shown_decimals(int d, int w) { return std::clamp(w - 3, 0, std::max(d, 0)); }

FormattedCell format_number(std::string_view t, int d, int w, std::string_view previous) {
  return format_value(read_number(t), d, w, previous);
}

FormattedCell format_value(double value, int d, int w, std::string_view previous) {
  char lead = ' ';
  if (!previous.empty() && (previous[0] == kSingleBar || previous[0] == kDoubleBar))
    lead = previous[0];
  d = shown_decimals(d, w);
  Mask mask = number_mask(d, w);
  bool overflow = false;

  auto number = format_fixed(value, d);
  if (!number) {  // only an exponent form could show it
    number = format_fixed(0.0, d);
    lead = kOverflowMark;
    overflow = true;
  }
  // A mask without integer positions shows fractions without their "0".
  if (mask.integer_positions == 0 && number->rfind("0.", 0) == 0) number->erase(0, 1);
  if (mask.integer_positions == 0 && number->rfind("-0.", 0) == 0) number->erase(1, 1);

  int len = static_cast<int>(number->size());
  FormattedCell out;
  if (len > mask.length) {
    out.display = std::string(1, kOverflowMark) + std::string(static_cast<size_t>(std::max(0, w - mask.length - 1)), ' ') +
                  number->substr(static_cast<size_t>(len - mask.length));
    out.overflow = true;
  } else {
    out.display = std::string(1, lead) + std::string(static_cast<size_t>(w - 1 - len), ' ') + *number;
    out.overflow = overflow;
  }
  return out;
}

FormattedCell fit_cell(std::string_view display, std::string_view formula, int d, int w) {
  std::string s(display);
  if (formula == kTextTag) {
    s.resize(static_cast<size_t>(w), ' ');
    return {s, false};
  }
  if (!s.empty() && s.back() == '.') {
    return {s.substr(0, 1) + std::string(static_cast<size_t>(w - 1), '.'), false};
  }
  std::string_view number = s.empty() ? std::string_view() : std::string_view(s).substr(1);
  // A number beyond any double that starts in position 1 (only a field far
  // longer than its column holds one) shows as too long, as behind a blank.
  if (std::isinf(read_number(s))) number = s;
  return format_number(number, d, w, s);
}

double cell_value(const Cell& cell) {
  return cell.display.size() > 1 ? read_number(std::string_view(cell.display).substr(1)) : 0.0;
}
