/*
 * Resets or swaps the sheets in the shared State and adjusts the cursor to match.
 */
#include "ui/state/sheet_ops.h"

void cursor_home(State& s) {
  s.window_top = 1;
  s.window_bottom = 22;
  s.cursor_row = s.cursor_column = s.cursor_window_row = 1;
  s.previous_row = s.previous_column = s.previous_window_row = 1;
}

void clear_current_sheet(State& s) {
  clear_sheet(s.working);
  cursor_home(s);
  s.current_flags() = {false, true};
  s.names = {};
}

void initial_state(State& s) {
  initial_workbook(s);
  cursor_home(s);
}

void exchange_sheets(State& s) {
  int uw = used_columns(s.working);
  int up = used_columns(s.parked);
  // With 9 and 4 used columns, a cursor in column 6 ends in 4, its previous column too.
  for (int used : {uw, up}) {
    if (used < s.previous_column || used < s.cursor_column) s.previous_column = s.cursor_column = used;
  }
  swap_sheets(s);

  int f = s.frozen();
  if (f + 1 > s.cursor_window_row) {
    // Both rows grow equally, leaving the window unscrolled: f 3 and window row 2 add 2 to each.
    s.cursor_row += f - s.cursor_window_row + 1;
    s.cursor_window_row = f + 1;
    s.previous_row = s.cursor_row;
    s.previous_window_row = s.cursor_window_row;
  }
}
