#include "ui/ops/jump_to_cell.h"

#include <optional>
#include <string>

#include "ui/ops/cursor_to_cell.h"
#include "ui/ops/position_reader.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void jump_to_cell(State& s) {
  const int saved_row = s.cursor_row;
  const int saved_column = s.cursor_column;
  const int saved_window_row = s.cursor_window_row;
  const int length = cell_field_length(s);
  const int n = used_columns(s.working);
  Video& v = s.machine.video();
  for (;;) {
    const std::string prompt = "   Zielfeldeingabe:  Zeile,Spalte ";
    v.put(25, 1, prompt, bar_colours(s));
    draw_field_marks(s, 36, length + 2);
    const int end = 36 + length + 1;
    v.fill(25, end, 80 - end, ' ', bar_colours(s));  // up to column 79

    std::optional<TypedPosition> p = read_position_field(s, 36, length);
    if (!p) return;
    // A column that cannot exist asks again without a sound.
    if (p->column < 1 || p->column > kLastColumn) continue;
    if (p->row < s.frozen() + 1 || p->row > kLastRow || p->column > n) {
      s.machine.beep();
      continue;
    }
    s.previous_row = saved_row;
    s.previous_column = saved_column;
    s.previous_window_row = saved_window_row;
    bool paged = move_cursor_to(s, p->row, p->column);
    // Behind the frozen rows the status update moves the previous position
    // down with the cursor: the old cursor cell would keep its highlight.
    if (paged || s.cursor_window_row <= s.frozen()) draw_sheet(s);
    return;
  }
}
