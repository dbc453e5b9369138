/*
 * Runs the row commands: insert and delete start at the cursor row and ask for the last row, copy
 * and swap ask for two blocks. Input is checked completely before run_row_move changes the working
 * sheet, marks it modified and tells the reference marks. Copy and swap then put the cursor on the
 * target through go_to_target, which also draws the sheet; insert and delete leave the cursor
 * where it is.
 */
#include "ui/ops/row_operations.h"

#include <optional>
#include <string>
#include <string_view>

#include "ui/formula/reference_adjust_dialog.h"
#include "ui/ops/page_to_row.h"
#include "ui/ops/prompt_line.h"
#include "engine/ops/row_moves.h"
#include "engine/ops/structure_operations.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

bool within(int v, int low, int high) { return v >= low && v <= high; }

// Insert and delete: the last row, from the cursor row to 99.
std::optional<int> read_last_row(State& s, std::string_view text) {
  for (;;) {
    std::string prompt = cp437(text) + number_form(s.cursor_row) + " bis Zeile ";
    draw_prompt_line(s, 25, prompt);
    s.machine.video().put(25, 64, " (Esc) = Abbruch", bar_colours(s));
    // The field follows the prompt, whose length depends on the digits of the cursor row. For
    // insert at row 7 the prompt has 46 characters, so the marks start at column 47 and typing at
    // 48; at row 12 both are one further right.
    int field = static_cast<int>(prompt.size()) + 1;
    draw_field_marks(s, field + 1, 4);
    std::optional<int> last = read_row_field(s, field + 1);
    if (!last || within(*last, s.cursor_row, kLastRow)) return last;
    s.machine.beep();
  }
}

// True when the user cancels the insert.
bool data_loss_warning(State& s) {
  Video& v = s.machine.video();
  std::string text = cp437(" ACHTUNG: Am Tabellenende würden Daten verloren gehen!    Aktion abbrechen  J/N");
  v.put(24, 1, text, bar_colours(s));
  v.fill(24, 1 + static_cast<int>(text.size()), Video::kCols - static_cast<int>(text.size()), ' ', bar_colours(s));
  v.cursor.visible = false;
  s.machine.beep();
  // Nothing on the screen answers a click here.
  s.mouse_context = MouseContext::none;
  bool cancel = false;
  for (;;) {
    // Only J and N end the loop; Esc and other keys are ignored, so the user has to decide. J
    // stands for cancelling the insert, not for going on.
    Key key = read_key(s);
    if (key.is_char('j') || key.is_char('J')) {
      cancel = true;
      break;
    }
    if (key.is_char('n') || key.is_char('N')) break;
  }
  // The warning covered row 24, so the sheet marker is put back.
  v.put(24, 2, sheet_marker(s) + " ", highlight_colours(s));
  return cancel;
}

// The rows move with their formulas; the marks the adjustment wrote are told.
void run_row_move(State& s, const RowMove& move) {
  AdjustMarks marks = move_rows(s.working, move);
  s.current_flags().modified = true;
  tell_adjust_marks(s, marks);
}

struct RowBlocks {
  int source = 0;
  int target = 0;
  int span = 0;  // the blocks have span + 1 rows
};

// Copy and swap: source start, source end and target start. A wrong value
// beeps and asks all three again; the two blocks never overlap.
std::optional<RowBlocks> read_row_blocks(State& s, std::string_view text, int lowest_source) {
  for (;;) {
    draw_prompt_line(s, 25, cp437(text));
    for (int column : {42, 51, 77}) draw_field_marks(s, column, 4);
    std::optional<int> start = read_row_field(s, 42);
    if (!start) return std::nullopt;
    if (!within(*start, lowest_source, kLastRow)) {
      s.machine.beep();
      continue;
    }
    std::optional<int> end = read_row_field(s, 51);
    if (!end) return std::nullopt;
    if (!within(*end, *start, kLastRow)) {
      s.machine.beep();
      continue;
    }
    std::optional<int> target = read_row_field(s, 77);
    if (!target) return std::nullopt;
    int span = *end - *start;
    // The blocks have equal length, so testing the target's two ends is enough. For source rows 5
    // to 8 the span is 3: target 2 ends at 5 and is refused, target 1 ends at 4 and passes, as
    // does target 9.
    bool overlaps = within(*target, *start, *end) || within(*target + span, *start, *end);
    if (!within(*target, s.frozen() + 1, kLastRow) || *target + span > kLastRow || overlaps) {
      s.machine.beep();
      continue;
    }
    return RowBlocks{*start, *target, span};
  }
}

void go_to_target(State& s, int target) {
  s.cursor_row = target;
  // With the window top at 12, target 15 gives window row 4. For a target outside the window this
  // value is out of range until page_to_row, which works from the cursor row set above, corrects
  // it.
  s.cursor_window_row = target - s.window_top + 1;
  if (target < s.window_top || target > s.window_bottom) page_to_row(s);
  draw_sheet(s);
}

}  // namespace

void insert_rows(State& s) {
  if (s.cursor_row == kLastRow) return;
  const int first = s.cursor_row;
  std::optional<int> last = read_last_row(s, "   Zeile(n) einfügen: von Zeile ");
  if (!last) return;
  const int count = *last - first + 1;
  // The rows pushed off the end are the last `count` ones: inserting from row 5 to 7 gives count 3
  // and tests rows 97 to 99. The question comes before the move, so cancelling leaves the sheet as
  // it was.
  if (rows_hold_data(s.working, kLastRow + 1 - count, kLastRow) && data_loss_warning(s)) return;
  run_row_move(s, RowMove::insert(first, count));
  draw_sheet(s);
}

void delete_rows(State& s) {
  const int first = s.cursor_row;
  std::optional<int> last = read_last_row(s, "   Zeile(n) löschen: von Zeile ");
  if (!last) return;
  const int count = *last - first + 1;
  // Rows are removed without a further question, even when they hold data.
  run_row_move(s, RowMove::remove(first, count));
  draw_sheet(s);
}

void copy_rows(State& s) {
  // The source may start at row 1, so frozen rows can be copied, though not used as a target.
  std::optional<RowBlocks> b = read_row_blocks(
      s, " Zeile(n) kopieren:   Quellzeile(n) von      bis        -  Zielzeile(n) ab     ", 1);
  if (!b) return;
  run_row_move(s, RowMove::copy(b->source, b->target, b->span));
  go_to_target(s, b->target);
}

// Both blocks are rewritten by a swap, so the source too must lie below the frozen rows.
void swap_rows(State& s) {
  std::optional<RowBlocks> b = read_row_blocks(
      s, " Zeile(n) tauschen:   Quellzeile(n) von      bis        -  Zielzeile(n) ab     ", s.frozen() + 1);
  if (!b) return;
  run_row_move(s, RowMove::swap(b->source, b->target, b->span));
  go_to_target(s, b->target);
}
