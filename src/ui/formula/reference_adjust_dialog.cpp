/*
 * Runs the engine's reference adjustments on s.working and turns what they report into message
 * boxes. The engine functions share their names with the ones here and are chosen by overload:
 * they take the worksheet, these take the State. The engine finishes its scan before the first box
 * appears, so no box interrupts an adjustment halfway.
 */
#include "ui/formula/reference_adjust_dialog.h"

#include <string>

#include "ui/formula/recalculate_dialog.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "platform/gcc_restrict.h"

namespace {

// The row with its leading blank, as the messages write it.
GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
std::string row_number_form(int row) { return " " + std::to_string(row); }
GCC12_RESTRICT_FALSE_POSITIVE_END

std::string formula_message(int row, int column) {
  return cp437(" Die Formel in Zelle ") + row_number_form(row) + "," + std::to_string(column) +
         cp437("  kann nicht korrekt angepaßt werden ");
}

std::string range_term_message(int row, int column) {
  return cp437(" Der Summenbefehl in Zelle ") + row_number_form(row) + "," + std::to_string(column) +
         cp437("  kann nicht korrekt angepaßt werden ");
}

std::string sort_warning(const SortWarning& w) {
  return cp437(" Achtung: Summenbefehl in '") + std::to_string(w.row) + "," + std::to_string(w.column) + "': " +
         w.term + cp437(" wurde nicht angepaßt ");
}

void tell(State& s, const AdjustMarks& marks) {
  for (const AdjustMark& m : marks)
    message_box(s, m.kind == AdjustMark::Kind::range_term ? range_term_message(m.row, m.column)
                                                          : formula_message(m.row, m.column));
}

}  // namespace

void row_adjustment(State& s, const RowMove& move) {
  s.current_flags().modified = true;
  tell(s, row_adjustment(s.working, move));
}

// Leaves the modified flag alone, because the row adjustment that runs before it has already set
// it.
void range_term_adjustment(State& s, const RowMove& move) { tell(s, range_term_adjustment(s.working, move)); }

void column_adjustment(State& s, const ColumnMove& move) {
  s.current_flags().modified = true;
  tell(s, column_adjustment(s.working, move));
}

// Just one cell is adjusted, so the engine's yes or no is enough, and the message takes its
// coordinates from the target, not the source.
void cell_copy_adjustment(State& s, int target_row, int target_column, int source_row, int source_column) {
  if (cell_copy_adjustment(s.working, target_row, target_column, source_row, source_column))
    message_box(s, formula_message(target_row, target_column));
}

void sort_adjustment(State& s, int first_column, int last_column, int first_row, int last_row,
                     const std::vector<int>& old_rows) {
  hide_pointer(s);
  Video& v = s.machine.video();
  std::string notice = cp437("Ich passe die Formeln der neuen Lage an  ...");
  v.put(25, 4, notice, bar_colours(s));
  // The notice has 44 characters and starts in column 4, so the blanks start in column 48 and 77 -
  // 44 = 33 of them reach column 80.
  v.fill(25, 4 + static_cast<int>(notice.size()), 77 - static_cast<int>(notice.size()), ' ', bar_colours(s));
  SortAdjustment result = sort_adjustment(s.working, first_column, last_column, first_row, last_row, old_rows);
  // The warnings come before the recalculation, which overwrites row 25 with its own text and
  // dots.
  for (const SortWarning& w : result.warnings) message_box(s, sort_warning(w));
  // A stop at an error mark has been told by its own message; sorting is done.
  if (result.recalculate) recalculate(s);
}
