/*
 * Paints the sheet into the text screen: the ruler on row 1, the 22 window rows on rows 2 to 23,
 * the status line on row 24 and the scroll thumb in column 80. draw_sheet paints cells without the
 * highlight, so a status_update has to follow before the cell cursor shows again. Both take the
 * window and cursor position from the State, and the thumb's last row is kept there too.
 */
#include "ui/screen/sheet_view.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// One sheet row on one screen row: row number, the display texts of the used
// columns, blanks to column 79.
// Drawing only reads the cells: through the set as it stands, so that no
// row counts as changed.
void draw_row(State& s, int sheet_row, int screen_row, uint8_t text_colours) {
  // Columns follow from the lengths of the display texts, while draw_cell uses each column's
  // start. The two agree only while every text fills its column.
  Video& v = s.machine.video();
  v.put(screen_row, 1, two_digits(sheet_row), highlight_colours(s));
  int col = kFirstCellScreenColumn;
  const CellSet& cells = s.working;
  for (int c = 1; c <= kLastColumn && cells.columns[c].width > 0; ++c) {
    const std::string& text = cells.at(sheet_row, c).display;
    v.put(screen_row, col, text, text_colours);
    col += static_cast<int>(text.size());
  }
  if (col <= kLastCellScreenColumn) v.fill(screen_row, col, kLastCellScreenColumn - col + 1, ' ', text_colours);
}

void draw_cell(State& s, int window_row, int column, int sheet_row, uint8_t colours) {
  const CellSet& cells = s.working;
  s.machine.video().put(window_row + 1, cells.columns[column].start, cells.at(sheet_row, column).display, colours);
}

// A cell without highlight as the window shows it: a frozen row in its own
// colours, so that taking the highlight off never paints over a frozen row.
void draw_window_cell(State& s, int window_row, int column) {
  if (window_row <= s.frozen()) {
    draw_cell(s, window_row, column, window_row, frozen_colours(s));
  } else {
    // With window_top 12, window row 3 shows sheet row 14.
    draw_cell(s, window_row, column, s.window_top + window_row - 1, cell_colours(s));
  }
}

}  // namespace

std::string two_digits(int n) {
  std::string t = std::to_string(n);
  return t.size() < 2 ? " " + t : t;
}

void draw_sheet(State& s) {
  s.machine.video().cursor.visible = false;
  // The frozen rows cover the window's first rows: with window_top 12 and two frozen, sheet rows
  // 14 to 33 go to screen rows 4 to 23.
  for (int r = s.window_top + s.frozen(); r <= s.window_bottom; ++r)
    draw_row(s, r, r - s.window_top + 2, cell_colours(s));
  draw_scroll_thumb(s);
  draw_frozen_rows(s);
}

void draw_frozen_rows(State& s) {
  for (int r = 1; r <= s.frozen(); ++r) draw_row(s, r, r + 1, frozen_colours(s));
}

void draw_scroll_thumb(State& s) {
  Video& v = s.machine.video();
  // The old thumb is blanked before thumb_row takes the new place.
  v.put_char(s.thumb_row, 80, ' ', thumb_colours(s));
  // 3.9 = (99 - 21) / 20: the window's top row spread over the 20 bar rows.
  int t = 3 + static_cast<int>(std::nearbyint(s.window_top / 3.9));
  // Top row 78 gives 3 + 20 = 23, one below the bar, hence the limit.
  s.thumb_row = t > 22 ? 22 : t;
  v.put_char(s.thumb_row, 80, 0xB1, thumb_colours(s));  // ▒
}

void draw_ruler(State& s, const std::array<Column, kLastColumn + 1>& columns) {
  std::string ruler;
  for (int c = 1; c <= kLastColumn && columns[c].width > 0; ++c) {
    int w = columns[c].width;
    std::string piece = "<" + std::string(static_cast<size_t>(w - 2), ' ') + ">";
    std::string digits = std::to_string(c);
    if (w > 4) {
      // Replacing as many characters as the number has keeps the piece w wide; column 12 at width
      // 5 gives "< 12>".
      piece.replace(static_cast<size_t>(w / 2), digits.size(), digits);
    } else if (w == 4) {
      std::string two = " " + digits;
      piece.replace(1, 2, two.substr(two.size() - 2));
    } else {
      // Width 3 has one inner place, so column 12 shows as "<2>".
      piece[1] = digits.back();
    }
    ruler += piece;
  }
  Video& v = s.machine.video();
  v.put(1, 3, ruler, highlight_colours(s));
  int end = 3 + static_cast<int>(ruler.size());
  if (end <= 79) v.fill(1, end, 80 - end, ' ', highlight_colours(s));
}

void draw_ruler(State& s) { draw_ruler(s, s.working.columns); }

void status_update(State& s) {
  touch_idle(s);
  int f = s.frozen();
  // A cursor on a frozen row moves to the first row below: with 3 frozen and window row 2 the
  // shift is 2. Sheet and window rows shift alike to stay in step.
  if (s.cursor_window_row <= f) {
    int shift = f - s.cursor_window_row + 1;
    s.cursor_row += shift;
    s.cursor_window_row += shift;
    s.previous_row += shift;
    s.previous_window_row += shift;
  }
  // Comes before the cursor is drawn, so that the highlight survives when both positions are the
  // same cell.
  draw_window_cell(s, s.previous_window_row, s.previous_column);
  if (s.status_mode == StatusMode::text_writing) {
    return;
  }
  draw_cell(s, s.cursor_window_row, s.cursor_column, s.cursor_row, cursor_colours(s));
  if (s.status_mode == StatusMode::cursor_only) return;
  std::string line = "Zei:" + two_digits(s.cursor_row) + " Spa:" + two_digits(s.cursor_column) + " Formel:";
  // The formula starts at column 29, so 50 characters end at 78. A formula field gets its place
  // blanked instead.
  if (s.status_mode != StatusMode::formula_field) line += std::as_const(s).cursor_cell().formula.substr(0, 50);
  Video& v = s.machine.video();
  v.put(24, 8, line, highlight_colours(s));
  int end = 8 + static_cast<int>(line.size());
  if (end <= 79) v.fill(24, end, 80 - end, ' ', highlight_colours(s));
}

const std::string& sheet_marker(const State& s) {
  // Static, because the caller receives a reference.
  static const std::string a = cp437("[∙A∙]");
  static const std::string b = cp437("[∙B∙]");
  return s.letter() == 'A' ? a : b;
}

void draw_sheet_marker(State& s) { s.machine.video().put(24, 2, sheet_marker(s), highlight_colours(s)); }

