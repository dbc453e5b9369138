/*
 * Sets the cursor fields before any paging, because page_to_row computes the window from
 * s.cursor_row.
 */
#include "ui/ops/cursor_to_cell.h"

#include "ui/ops/page_to_row.h"

bool move_cursor_to(State& s, int row, int column) {
  s.cursor_row = row;
  s.cursor_column = column;
  s.cursor_window_row = row - s.window_top + 1;
  if (row >= s.window_top && row <= s.window_bottom) return false;
  page_to_row(s);
  return true;
}
