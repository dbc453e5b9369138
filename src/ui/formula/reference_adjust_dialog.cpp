/*
 * Turns the marks and warnings of a finished reference adjustment into message boxes, one per
 * entry in list order. After a sort, a notice on row 25 comes first and the recalculation, if one
 * is asked for, last.
 */
#include "ui/formula/reference_adjust_dialog.h"

#include <string>

#include "ui/formula/recalculate_dialog.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

// The row with its leading blank, as the messages write it.
std::string row_number_form(int row) { return " " + std::to_string(row); }

// Row 5, column 3 reads "Zelle  5,3" with two blanks: one ends the text, the other comes from
// row_number_form.
std::string formula_message(int row, int column) {
  return cp437(" Die Formel in Zelle ") + row_number_form(row) + "," + std::to_string(column) +
         cp437("  kann nicht korrekt angepaßt werden ");
}

std::string range_term_message(int row, int column) {
  return cp437(" Der Summenbefehl in Zelle ") + row_number_form(row) + "," + std::to_string(column) +
         cp437("  kann nicht korrekt angepaßt werden ");
}

// The row goes in without the leading blank here, so the cell stands tight in its quotes: '5,3'.
std::string sort_warning(const SortWarning& w) {
  return cp437(" Achtung: Summenbefehl in '") + std::to_string(w.row) + "," + std::to_string(w.column) + "': " +
         w.term + cp437(" wurde nicht angepaßt ");
}

}  // namespace

// An empty list shows nothing.
void tell_adjust_marks(State& s, const AdjustMarks& marks) {
  for (const AdjustMark& m : marks)
    message_box(s, m.kind == AdjustMark::Kind::range_term ? range_term_message(m.row, m.column)
                                                          : formula_message(m.row, m.column));
}

void tell_sorted_references(State& s, const SortAdjustment& adjustment) {
  Video& v = s.machine.video();
  std::string notice = cp437("Ich passe die Formeln der neuen Lage an  ...");
  v.put(25, 4, notice, bar_colours(s));
  // The 44-character notice ends on column 47, so 33 blanks fill columns 48 to 80.
  v.fill(25, 4 + static_cast<int>(notice.size()), 77 - static_cast<int>(notice.size()), ' ', bar_colours(s));
  // The warnings come before the recalculation, which writes its own text over the notice and may
  // open further boxes.
  for (const SortWarning& w : adjustment.warnings) message_box(s, sort_warning(w));
  // A stop at an error mark has been told by its own message; sorting is done.
  if (adjustment.recalculate) recalculate(s);
}
