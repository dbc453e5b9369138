// Text entry: the editor in cell-text mode; a long text runs on into the
// following cells of the row.
#include <algorithm>
#include <string>

#include "ui/editor/edit_line.h"
#include "ui/menus/cell_entry.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

// "Text: " and the field, with a "▐" where the text passes into the next cell.
void draw_text_field(State& s, int last) {
  Video& v = s.machine.video();
  v.put(25, 1, "Text: ", bar_colours(s));
  int col = 7;
  // A column of width 10 takes nine "_" and the mark: starting at 7, the field fills 7 to 15, the
  // mark stands at 16 and the next column begins at 17.
  for (int c = s.cursor_column; c < last; ++c) {
    int w = s.working.columns[c].width;
    v.fill(25, col, w - 1, '_', cell_colours(s));
    v.put_char(25, col + w - 1, 0xDE, attr(s.colours.bar_bg, s.colours.cell_bg));  // ▐
    col += w;
  }
  const Column& last_col = s.working.columns[last];
  if (col + last_col.width < 80) {
    v.fill(25, col, last_col.width, '_', cell_colours(s));
    col += last_col.width;
    v.fill(25, col, 80 - col, ' ', bar_colours(s));
  } else {
    v.fill(25, col, 76 - last_col.start, '_', cell_colours(s));
  }
}

}  // namespace

void text_entry(State& s) {
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;

  int last = used_columns(s.working);
  draw_text_field(s, last);
  int total = 0;
  for (int c = s.cursor_column; c <= last; ++c) total += s.working.columns[c].width;
  const Column& last_col = s.working.columns[last];
  int end = last_col.start + last_col.width - 1;
  // Alt+T alone offers the cell's text, up to its last non-blank.
  std::string offered = s.input_text;
  const Cell& cell = s.cursor_cell();
  const size_t shown_end = cell.display.find_last_not_of(' ');
  // Only a text cell offers its content; an all-blank one offers nothing.
  if (offered.empty() && cell.formula == kTextTag && shown_end != std::string::npos)
    offered = cell.display.substr(0, shown_end + 1);
  // A field from column 7 through column end has end - 6 places, 73 for an end of 79; the total
  // width of the columns may allow fewer.
  edit_line(s, {.column = 7, .width = std::min(total, end - 6), .kind = FieldKind::cell_text, .text = offered});

  std::string text = s.input_text;
  // An empty result leaves the cell and the sheet's flags as they are.
  if (text.empty()) return;
  s.current_flags() = {true, false};
  s.status_mode = StatusMode::text_writing;
  int col = s.cursor_column;
  // With columns 10 wide, 25 characters become cells of 10, 10 and 5, the last padded with blanks
  // to its full width.
  for (;;) {
    size_t w = static_cast<size_t>(s.working.columns[col].width);
    Cell& cell = s.working.at(s.cursor_row, col);
    cell.display = text.substr(0, w);
    cell.display.resize(w, ' ');
    cell.formula = kTextTag;
    // The cursor column does not move until the loop is done, so previous_column has to name the
    // cell just written.
    s.previous_column = col;
    status_update(s);
    // A text that exactly fills the cell stops here, so no blank cell follows it; what is left at
    // the last column is dropped.
    if (text.size() <= w || col >= kMaxUsedColumns || col >= last) break;
    text.erase(0, w);
    ++col;
  }
  // The row comes back from the position saved at the start; the column stays on the last cell
  // written.
  s.cursor_row = s.previous_row;
  s.cursor_window_row = s.previous_window_row;
  s.cursor_column = col;
  s.status_mode = StatusMode::full;
}
