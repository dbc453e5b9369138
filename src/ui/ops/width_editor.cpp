#include "ui/ops/width_editor.h"

#include <algorithm>
#include <string>

#include "ui/ops/fit_all_cells.h"
#include "engine/ops/widths.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

// Single code page 437 bytes, joined to the hints without passing through cp437.
constexpr uint8_t kRightArrow = 26;
constexpr uint8_t kLeftArrow = 27;
constexpr uint8_t kUnderline = 207;  // ╧

void draw_editor_frame(State& s) {
  Video& v = s.machine.video();
  const std::string right(1, static_cast<char>(kRightArrow));
  const std::string left(1, static_cast<char>(kLeftArrow));
  v.put(24, 1, cp437("  (Space) = zum Nachkommastellen ändern        (Return) = Ende  (Esc) = Abbruch"),
        bar_colours(s));
  v.put(25, 1,
        "  (Strg)+(" + right + ") / (Strg)+(" + left + ") = Spalte bestimmen      (" + right + ") / (" + left +
            cp437(") = Spalte ändern    "),
        bar_colours(s));
  // The label line and its underline while the editor runs.
  v.fill(2, kFirstCellScreenColumn, 77, ' ', cell_colours(s));
  v.fill(3, kFirstCellScreenColumn, 77, kUnderline, cell_colours(s));
}

}  // namespace

Key width_editor(State& s) {
  touch_idle(s);
  s.answer.clear();
  Video& v = s.machine.video();
  // The live ruler on row 1 is what the user watches.
  WorkingAtTop ruler_in_front(v);
  v.put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
  // Even Esc leaves changed decimals behind.
  s.current_flags().modified = true;
  s.current_flags().calculated = false;

  ColumnTable& columns = s.working.columns;
  for (int c = 0; c <= kLastColumn; ++c) s.width_backup[c] = columns[c].width;
  draw_editor_frame(s);
  // No click here has a meaning; a grid click would move the cell cursor
  // under the editor's rows.
  s.mouse_context = MouseContext::none;

  WidthSelection sel;
  bool decimals_mode = false;
  Key key;
  for (;;) {
    Column& col = columns[sel.column];
    v.put(2, sel.x, decimals_mode ? decimals_label(col) : width_label(col), cursor_colours(s));
    key = read_key(s);
    v.fill(2, sel.x, col.width, ' ', cell_colours(s));
    if (key == keys::kEnter || key == keys::kEsc) break;
    if (key.is_char(' ')) {
      decimals_mode = !decimals_mode;
      v.put(24, 17, cp437(decimals_mode ? "Spaltenbreite ändern   " : "Nachkommastellen ändern"), bar_colours(s));
    } else if (key.is_scan(scan::kCtrlRight)) {
      select_next_column(columns, sel);
    } else if (key.is_scan(scan::kCtrlLeft)) {
      select_previous_column(columns, sel);
    } else if (key.is_scan(scan::kLeft) || key.is_scan(scan::kRight)) {
      bool left = key.is_scan(scan::kLeft);
      if (decimals_mode) {
        // Left moves the decimal point left: one place more.
        if (left) {
          more_decimals(col);
        } else {
          fewer_decimals(col);
        }
      } else if (left ? narrow_column(columns, sel) : widen_column(columns, sel)) {
        draw_ruler(s, columns);
      }
    }
  }
  if (key == keys::kEsc)
    for (int c = 0; c <= kLastColumn; ++c) columns[c].width = s.width_backup[c];
  s.answer = std::string(1, static_cast<char>(key.code));
  return key;
}

void column_widths(State& s) {
  if (width_editor(s) == keys::kEnter) {
    fit_all_cells(s);
  } else {
    draw_ruler(s);
  }
  // The editor may have dropped the column the cursor stood in.
  int used = used_columns(s.working);
  s.cursor_column = std::min(s.cursor_column, used);
  s.previous_column = std::min(s.previous_column, used);
  draw_sheet(s);
  draw_sheet_marker(s);
  // The editor's hint put the c of "(Space)" in column 7, so that cell gets a blank.
  s.machine.video().put_char(24, 7, ' ', highlight_colours(s));
}
