/*
 * Overwrites the cursor cell with blanks of its column's width, tagged as text.
 */
#include "ui/ops/erase_cell.h"

void erase_cell(State& s) {
  s.cursor_cell() = {std::string(static_cast<size_t>(s.cursor_col().width), ' '), kTextTag};
  s.current_flags().modified = true;
  s.current_flags().calculated = false;
}
