#include "ui/ops/cell_copy.h"

#include <optional>
#include <string>

#include "ui/formula/reference_adjust_dialog.h"
#include "engine/ops/structure_operations.h"
#include "ui/ops/cursor_to_cell.h"
#include "ui/ops/position_reader.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

bool within(int v, int low, int high) { return v >= low && v <= high; }

struct Corners {
  int r1, c1, r2, c2;
};

// The two corners; a wrong entry beeps and starts both fields again.
std::optional<Corners> read_corners(State& s, int source_row, int source_column) {
  const int length = cell_field_length(s);
  const int n = used_columns(s.working);
  Video& v = s.machine.video();
  for (;;) {
    std::string prompt = cp437(" Kopieren der Zelle  (") + std::to_string(source_row) + "," +
                         std::to_string(source_column) + cp437(")  in die Zellen von  ");
    draw_prompt_line(s, 25, prompt);
    v.cursor.visible = false;
    const int first = static_cast<int>(prompt.size()) + 2;
    const int second = first + length + 2 + 7;
    draw_field_marks(s, first, length + 2);
    v.put(25, first + length + 1, "  bis  ", bar_colours(s));
    draw_field_marks(s, second, length + 2);

    // PgUp and PgDn let the user look at the target rows.
    std::optional<TypedPosition> a = read_position_field(s, first, length, true);
    if (!a) return std::nullopt;
    if (!a->comma || !within(a->row, s.frozen() + 1, kLastRow) || !within(a->column, 1, n)) {
      s.machine.beep();
      continue;
    }
    std::optional<TypedPosition> b = read_position_field(s, second, length, true);
    if (!b) return std::nullopt;
    if (!b->comma || !within(b->row, a->row, kLastRow) || !within(b->column, a->column, n)) {
      s.machine.beep();
      continue;
    }
    return Corners{a->row, a->column, b->row, b->column};
  }
}

}  // namespace

void copy_one_cell(State& s, int source_row, int source_column, int target_row, int target_column) {
  CellCopyOutcome outcome = copy_cell(s.working, source_row, source_column, target_row, target_column);
  if (outcome.unfit) s.machine.beep();
  if (outcome.marked) tell_adjust_marks(s, {{AdjustMark::Kind::reference, target_row, target_column}});
  s.current_flags().modified = true;
  s.current_flags().calculated = false;
}

void cell_copy(State& s) {
  // The source is the cell under the cursor when the command starts, also
  // when the user has paged or a wrong entry started the fields again.
  const int source_row = s.cursor_row;
  const int source_column = s.cursor_column;
  const int source_window_row = s.cursor_window_row;
  const int saved_top = s.window_top;

  std::optional<Corners> range = read_corners(s, source_row, source_column);
  if (!range) return;
  draw_prompt_line(s, 25, "   Einen Moment bitte  .....");
  for (int r = range->r1; r <= range->r2; ++r)
    for (int c = range->c1; c <= range->c2; ++c) copy_one_cell(s, source_row, source_column, r, c);

  s.previous_row = source_row;
  s.previous_column = source_column;
  s.previous_window_row = source_window_row;
  bool paged = move_cursor_to(s, range->r1, range->c1);
  // The source no longer stands where it was on the screen.
  if (paged || s.window_top != saved_top) {
    s.previous_row = s.cursor_row;
    s.previous_column = s.cursor_column;
    s.previous_window_row = s.cursor_window_row;
  }
  draw_sheet(s);
}
