/*
 * Resets the sheet state and swaps the working sheet with the parked one, without drawing. Both
 * sheets share one window and cursor, so a swap keeps them and corrects only what does not fit.
 */
#include "ui/state/sheet_ops.h"

#include <algorithm>
#include <utility>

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
  for (int used : {uw, up}) {
    if (used < s.previous_column || used < s.cursor_column) s.previous_column = s.cursor_column = used;
  }
  // The larger count, so that the zero widths ending the narrower sheet's columns move too.
  int last = std::max(uw, up);
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= last; ++c) std::swap(s.working.at(r, c), s.parked.at(r, c));
  for (int c = 1; c <= last; ++c) std::swap(s.working.columns[c], s.parked.columns[c]);

  int leaving = s.sheet_index();
  int entering = 1 - leaving;
  s.parked_names[leaving] = std::move(s.names);
  s.names = std::move(s.parked_names[entering]);
  s.parked_names[entering] = {};
  // The leaving sheet's count is not stored here; saved_frozen must already hold it.
  s.frozen = s.saved_frozen[entering];
  s.sheet_marker[2] = entering == 0 ? 'A' : 'B';

  int f = s.frozen;
  // With 3 frozen rows, a cursor on window row 1 moves down 3 rows to window row 4.
  if (f + 1 > s.cursor_window_row) {
    s.cursor_row += f - s.cursor_window_row + 1;
    s.cursor_window_row = f + 1;
    s.previous_row = s.cursor_row;
    s.previous_window_row = s.cursor_window_row;
  }
}
