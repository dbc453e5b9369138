#pragma once
// Display texts of number and formula cells: the number right-aligned behind
// the lead character, exactly as wide as its column.
#include <optional>
#include <string>
#include <string_view>

#include "engine/sheet/worksheet.h"

struct FormattedCell {
  std::string display;
  bool overflow = false;  // the number did not fit: the caller beeps
};

// The decimals a column of width w shows of its d: all of them where the
// column is at least d + 3 wide, otherwise as many as fit (w - 3). New and a
// loaded file can give a column more decimals than it is wide.
int shown_decimals(int d, int w);

// The number text t with d decimals in a cell of width w whose display text
// was previous (a box line in its first position is kept).
FormattedCell format_number(std::string_view t, int d, int w, std::string_view previous);
// The same for the value the number text reads as; a value that only an
// exponent form shows (not finite, or too large) shows "≈" and 0.
FormattedCell format_value(double value, int d, int w, std::string_view previous);

// format_value written over the display text it replaces, in place: the
// digits written once, no text in between. value is what the new display
// text reads as (cell_value), when that is known without reading it.
struct WrittenValue {
  bool overflow = false;
  std::optional<double> value;
};
WrittenValue write_value(std::string& display, double value, int d, int w);

// Makes a display text exactly as wide as its column again after the width or
// the decimals changed.
FormattedCell fit_cell(std::string_view display, std::string_view formula, int d, int w);

// The value a number or formula cell shows: its display text read from
// position 2 on; a text that shows no number reads as 0.
double cell_value(const Cell& cell);
