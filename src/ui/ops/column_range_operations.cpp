/*
 * Runs the four column range commands: each reads its positions on row 25, has the engine change
 * the working sheet and then draws it. Insert, delete and swap go through run_column_move, while
 * copy calls the engine directly and moves the cursor itself. Copy and swap first cut the range to
 * the rows that fit from the target down. The misfit message comes after the cells have changed,
 * so it reports and cannot cancel.
 */
#include "ui/ops/column_range_operations.h"

#include <optional>
#include <string_view>

#include "ui/formula/reference_adjust_dialog.h"
#include "engine/ops/structure_operations.h"
#include "ui/ops/cursor_to_cell.h"
#include "ui/ops/position_reader.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr std::string_view kFitMessage = "  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ";

// Insert and delete pass 0 as the third typing column; their codes read two fields, so it is not
// used.
std::optional<ColumnRanges> prompt_and_read(State& s, std::string_view text, RangeCode code,
                                            const std::array<int, 3>& typing_columns) {
  draw_prompt_line(s, 25, cp437(text));
  return read_column_ranges(s, code, typing_columns);
}

void tell_fit_error(State& s, bool error) {
  if (error) message_box(s, cp437(kFitMessage));
}

// The range moves with the formulas; the misfit is told, then the marks.
void run_column_move(State& s, const ColumnMove& move) {
  ColumnRangeOutcome outcome = move_column_range(s.working, move);
  s.current_flags().modified = true;
  tell_fit_error(s, outcome.unfit);
  tell_adjust_marks(s, outcome.marks);
}

// Copy and swap cannot run past row 99: the range loses its last rows.
bool shorten_to_sheet(ColumnRanges& r) {
  // r2 + r3 - r1 is the last row the target would reach. Rows 10 to 20 onto row 95 would end at
  // 105, so r2 becomes 99 - 95 + 10 = 14 and rows 10 to 14 land on 95 to 99.
  if (r.r2 + r.r3 - r.r1 <= kLastRow) return false;
  r.r2 = kLastRow - r.r3 + r.r1;
  return true;
}

}  // namespace

void insert_into_column_range(State& s) {
  std::optional<ColumnRanges> r =
      prompt_and_read(s, "  Spalte einfügen: von         bis         ", RangeCode::column_insert, {25, 37, 0});
  if (!r) return;
  run_column_move(s, {ColumnOperation::insert, r->r1, r->c1, r->r2});
  draw_sheet(s);
}

void delete_from_column_range(State& s) {
  std::optional<ColumnRanges> r =
      prompt_and_read(s, "  Spalte löschen: von         bis         ", RangeCode::column_delete, {24, 36, 0});
  if (!r) return;
  run_column_move(s, {ColumnOperation::remove, r->r1, r->c1, r->r2});
  draw_sheet(s);
}

void copy_column_range(State& s) {
  s.current_flags().modified = true;
  std::optional<ColumnRanges> r = prompt_and_read(
      s, " Spalte kopieren: 1. Bereich: von         bis           2. Bereich: ab       ", RangeCode::column_copy,
      {36, 48, 73});
  if (!r) return;
  if (shorten_to_sheet(*r))
    message_box(s, cp437("  Der Quellbereich kann nicht komplett in die Zielspalte kopiert werden  "));
  tell_fit_error(s, copy_column_range(s.working, r->r1, r->c1, r->r2, r->r3, r->c3));
  // The old position must be stored before move_cursor_to changes the cursor.
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;
  move_cursor_to(s, r->r3, r->c3);
  draw_sheet(s);
}

void swap_column_ranges(State& s) {
  for (;;) {
    std::optional<ColumnRanges> r = prompt_and_read(
        s, " Spalte tauschen: 1. Bereich: von         bis           2. Bereich: ab       ", RangeCode::column_swap,
        {36, 48, 73});
    if (!r) return;
    if (shorten_to_sheet(*r))
      message_box(s, cp437("  Ein kompletter Tausch von Quell- und Zielbereich ist nicht möglich  "));
    const int e = r->r3 + r->r2 - r->r1;
    auto inside = [&](int row) { return row >= r->r1 && row <= r->r2; };
    // Both blocks are equally long, so in one column they overlap exactly when the target's first
    // or last row lies in the source. Rows 10 to 14 with target 12 are refused, and all three
    // fields are asked again.
    if (r->c3 == r->c1 && (inside(r->r3) || inside(e))) {
      message_box(s, cp437("  Die angegebenen Bereiche dürfen sich nicht überschneiden  "));
      continue;
    }
    run_column_move(s, {ColumnOperation::swap, r->r1, r->c1, r->r2, r->r3, r->c3});
    draw_sheet(s);
    return;
  }
}
