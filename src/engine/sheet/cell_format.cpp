#include "engine/sheet/cell_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/number_text.h"

namespace {

// Masks are cut from a source of 18 positions: never more than that.
struct Mask {
  int length;
  int integer_positions;
};

// The lead character takes one position, so both cases leave w - 1. Width 4 with 2 decimals gives
// length 3 and no integer positions: 0.50 must shrink to .50 to fit.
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
  FormattedCell out{std::string(previous), false};
  out.overflow = write_value(out.display, value, d, w).overflow;
  return out;
}

WrittenValue write_value(std::string& display, double value, int d, int w) {
  char lead = ' ';
  if (!display.empty() && (display[0] == kSingleBar || display[0] == kDoubleBar)) lead = display[0];
  d = shown_decimals(d, w);
  const Mask mask = number_mask(d, w);
  WrittenValue written;

  auto number = FixedNumber::of(value, d);
  if (!number) {  // only an exponent form could show it
    number = FixedNumber::of(0.0, d);
    lead = kOverflowMark;
    written.overflow = true;
  }
  const size_t size = number->size();
  char small[64];
  std::string large;
  char* text = small;
  if (size > sizeof small) {
    large.resize(size);
    text = large.data();
  }
  number->write(text);
  int len = static_cast<int>(size);
  // A mask without integer positions shows fractions without their "0".
  if (mask.integer_positions == 0 && len >= 2 && text[0] == '0' && text[1] == '.') {
    ++text;
    --len;
  } else if (mask.integer_positions == 0 && len >= 3 && text[0] == '-' && text[1] == '0' && text[2] == '.') {
    text[1] = '-';
    ++text;
    --len;
  }

  if (len > mask.length) {
    // The mark, then the number's last positions: it reads as what they show.
    const int blanks = std::max(0, w - mask.length - 1);
    display.assign(static_cast<size_t>(1 + blanks), ' ');
    display[0] = kOverflowMark;
    display.append(text + len - mask.length, static_cast<size_t>(mask.length));
    written.overflow = true;
  } else {
    // In place: a display text of its column's width keeps its storage.
    display.resize(static_cast<size_t>(w));
    char* out = display.data();
    std::memset(out, ' ', static_cast<size_t>(w - len));
    out[0] = lead;
    std::memcpy(out + (w - len), text, static_cast<size_t>(len));
    written.value = number->value();
  }
  return written;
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
