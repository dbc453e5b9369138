/*
 * Makes the target's display text in one of three ways, for a formula not yet calculated, a number
 * or a text, then takes over the formula unchanged. Only the number way can report an overflow.
 */
#include "engine/ops/cell_copy_texts.h"

#include <string_view>

#include "engine/sheet/cell_format.h"

bool copy_cell_texts(CellSet& cells, int source_row, int source_column, int target_row, int target_column) {
  const Cell source = cells.at(source_row, source_column);  // the target may be the source itself
  const Column& layout = cells.columns[target_column];
  const size_t width = static_cast<size_t>(layout.width);
  Cell& target = cells.at(target_row, target_column);
  bool overflow = false;
  if (source.formula != kTextTag && !source.display.empty() && source.display.back() == '.') {
    // A formula not yet calculated stays in its dotted form.
    target.display = source.display.substr(0, 1) + std::string(width > 0 ? width - 1 : 0, '.');
  } else if (source.formula != kTextTag) {
    // The first character is not part of the number's text. An empty display goes in as it is,
    // because substr(1) would throw on it.
    std::string_view shown = source.display;
    FormattedCell f =
        format_number(shown.empty() ? shown : shown.substr(1), layout.decimals, layout.width, source.display);
    target.display = std::move(f.display);
    overflow = f.overflow;
  } else {
    target.display = source.display;
    // Pads with blanks or cuts to the target's width; a cut text is not reported.
    target.display.resize(width, ' ');
  }
  target.formula = source.formula;
  return overflow;
}
