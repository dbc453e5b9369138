/*
 * Chooses among overlapping windows of 22 rows: row 24 gives page 2 and rows 23 to 44.
 */
#include "ui/ops/page_to_row.h"

void page_to_row(State& s) {
  int page = s.cursor_row / 12;
  if (page == 8) page = 7;  // the last window ends on row 99
  s.window_top = 11 * page + 1;
  s.window_bottom = s.window_top + 21;
  s.cursor_window_row = s.cursor_row - s.window_top + 1;
  s.previous_window_row = s.cursor_window_row;
  s.previous_row = s.cursor_row;
}
