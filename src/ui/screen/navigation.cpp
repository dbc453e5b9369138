/*
 * Moves the cell cursor and scrolls the 22-row window over the sheet. Below the frozen rows
 * cursor_row equals window_top + cursor_window_row - 1, so a change to one of the three needs a
 * matching change in another. Scrolling redraws the sheet here, but the highlight returns only
 * with the caller's status_update, which reads the previous position stored here.
 */
#include "ui/screen/navigation.h"

#include <algorithm>
#include <iterator>

#include "ui/screen/sheet_view.h"

namespace {

void remember_position(State& s) {
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;
}

}  // namespace

void line_up(State& s) {
  int f = s.frozen();
  if (s.cursor_row == f + 1) return;
  --s.cursor_row;
  // Window row f belongs to a frozen row, so the cursor stays at f + 1 and the window moves
  // instead. With window_top at 1 the guard above stops the cursor first.
  if (--s.cursor_window_row == f) {
    s.cursor_window_row = f + 1;
    --s.window_top;
    --s.window_bottom;
    draw_sheet(s);
  }
}

void line_down(State& s) {
  if (s.cursor_row == kLastRow) return;
  ++s.cursor_row;
  if (++s.cursor_window_row == 23) {
    s.cursor_window_row = 22;
    ++s.window_top;
    ++s.window_bottom;
    draw_sheet(s);
  }
}

void page_up(State& s) {
  if (s.window_top == 1) return;
  // The last step is cut to end at row 1: from top 5 it is 4, not 11.
  int step = s.window_top - 11 < 1 ? s.window_top - 1 : 11;
  s.window_top -= step;
  s.window_bottom -= step;
  // The cursor keeps its sheet row and slides down the window until row 22 stops it.
  s.cursor_window_row += step;
  if (s.cursor_window_row > 22) {
    s.cursor_window_row = 22;
    s.cursor_row = s.window_bottom;
  }
  remember_position(s);
  draw_sheet(s);
}

void page_down(State& s) {
  if (s.window_bottom == kLastRow) return;
  int step = s.window_bottom + 11 > kLastRow ? kLastRow - s.window_bottom : 11;
  s.window_top += step;
  s.window_bottom += step;
  s.cursor_window_row -= step;
  int f = s.frozen();
  if (s.cursor_window_row <= f + 1) {
    s.cursor_window_row = f + 1;
    s.cursor_row = f + s.window_top;
  }
  remember_position(s);
  draw_sheet(s);
}

void sheet_top(State& s) {
  int f = s.frozen();
  s.window_top = 1;
  s.window_bottom = 22;
  s.cursor_column = s.previous_column = 1;
  // With window_top at 1, window rows and sheet rows have the same numbers.
  s.cursor_row = s.previous_row = s.cursor_window_row = s.previous_window_row = f + 1;
  draw_sheet(s);
}

void sheet_bottom(State& s) {
  s.window_top = 78;
  s.window_bottom = kLastRow;
  s.cursor_row = s.previous_row = kLastRow;
  s.cursor_column = s.previous_column = 1;
  s.cursor_window_row = s.previous_window_row = 22;
  draw_sheet(s);
}

void apply_cursor_key(State& s, Key key) {
  // A scan the switch handles must stand here too, or its key returns early.
  constexpr uint8_t kCursorScans[] = {scan::kHome, scan::kUp,   scan::kLeft,    scan::kRight,
                                      scan::kEnd,  scan::kDown, scan::kCtrlEnd, scan::kCtrlHome};
  if (!key.is_extended() || std::find(std::begin(kCursorScans), std::end(kCursorScans), key.scan) ==
                                std::end(kCursorScans))
    return;
  remember_position(s);
  int f = s.frozen();
  switch (key.scan) {
    case scan::kRight:
      if (s.cursor_column < kMaxUsedColumns && s.working.columns[s.cursor_column + 1].width > 0) ++s.cursor_column;
      break;
    case scan::kLeft:
      if (s.cursor_column > 1) --s.cursor_column;
      break;
    case scan::kUp: line_up(s); break;
    case scan::kDown: line_down(s); break;
    case scan::kHome: s.cursor_column = 1; break;
    case scan::kEnd: s.cursor_column = used_columns(s.working); break;
    case scan::kCtrlEnd:
      s.cursor_window_row = 22;
      s.cursor_row = s.window_bottom;
      break;
    case scan::kCtrlHome:
      s.cursor_window_row = f + 1;
      s.cursor_row = f + s.window_top;
      break;
    default: break;
  }
}
