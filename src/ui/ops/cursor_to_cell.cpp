#include "ui/ops/cursor_to_cell.h"

#include <algorithm>

#include "ui/ops/page_to_row.h"

namespace {

bool hidden(const State& s) {
  return s.cursor_row < s.window_top || s.cursor_row > s.window_bottom || s.cursor_window_row <= s.frozen;
}

}  // namespace

bool move_cursor_to(State& s, int row, int column) {
  s.cursor_row = row;
  s.cursor_column = column;
  s.cursor_window_row = row - s.window_top + 1;
  if (!hidden(s)) return false;
  page_to_row(s);
  if (s.cursor_window_row <= s.frozen) {
    s.window_top = std::clamp(row - s.frozen, 1, kLastRow - 21);
    s.window_bottom = s.window_top + 21;
    s.cursor_window_row = row - s.window_top + 1;
    s.previous_row = s.cursor_row;
    s.previous_window_row = s.cursor_window_row;
  }
  return true;
}
