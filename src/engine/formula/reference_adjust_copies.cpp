/*
 * Shifts the references of a copied formula by a distance in rows and columns.
 * column_copy_adjustment edits the digits in place and flags what would leave the sheet, while
 * adjust_copied_formula rebuilds each bracket group and writes the error mark there.
 * cell_copy_adjustment applies the latter to a cell of the sheet.
 */
#include "engine/formula/reference_adjust.h"

#include <optional>

#include "engine/formula/reference_rewrite.h"

using namespace reference_rewrite;

ShiftedFormula column_copy_adjustment(std::string_view formula, int rows, int columns, int used) {
  ShiftedFormula out{std::string(formula), false};
  std::string& e = out.formula;
  if (!is_formula_entry(e) || leading_range(e, false)) return out;
  rewrite_digit_pairs(e, [&](const DigitPair& reference) -> long {
    int new_col = number_of(reference.column) + columns;
    int new_row = number_of(reference.row) + rows;
    // Row and column are judged separately: (5,2) shifted by 1 row and -2 columns becomes (6,2)
    // with error set, since column 0 is refused but row 6 fits.
    if (within(new_col, 1, used)) {
      put_number(e, reference.column, new_col);
    } else {
      out.error = true;
    }
    if (within(new_row, 1, kLastRow)) return put_number(e, reference.row, new_row);
    out.error = true;
    return 0;
  });
  return out;
}

AdjustedFormula adjust_copied_formula(std::string_view formula, int rows, int columns, int used) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  if (!is_formula_entry(e)) return out;
  // A range term in front, found by the first ")", makes the whole formula
  // go over unchanged.
  std::optional<TermText> first = first_bracket_term(e);
  if (!first || !first->spans_range()) {
    std::optional<TermText> t = bracket_term_from(e, 0);
    while (t && t->closed()) {
      DigitPair reference = digit_pair_at(e, t->body);
      // The column must end right at the ")", so a later range term such as (3,4+5,6) is passed
      // over too.
      if (reference.row.empty() || reference.column.empty() || reference.column.end != t->close) {
        t = bracket_term_from(e, t->begin + 1);  // not a reference: "(FEHLER)" stays as it is
        continue;
      }
      int new_row = number_of(reference.row) + rows;
      int new_col = number_of(reference.column) + columns;
      std::string group = "(";
      if (t->root) group += kRootSign;
      if (within(new_row, 1, kLastRow) && within(new_col, 1, used)) {
        group += std::to_string(new_row) + "," + std::to_string(new_col);
      } else {
        group += kErrorMark;
      }
      group += ")";
      e.replace(t->begin, t->close - t->begin + 1, group);
      // Goes on behind the new group, so that no reference is shifted twice.
      t = bracket_term_from(e, t->begin + group.size());
    }
  }
  // Also counts a mark that the formula already held before the copy.
  out.marks = e.find(kErrorMark) != std::string::npos ? 1 : 0;
  return out;
}

bool cell_copy_adjustment(CellSet& cells, int target_row, int target_column, int source_row, int source_column) {
  // The target cell must already hold the copied formula: the source cell is not read.
  std::string& formula = cells.at(target_row, target_column).formula;
  AdjustedFormula a =
      adjust_copied_formula(formula, target_row - source_row, target_column - source_column, used_columns(cells));
  formula = std::move(a.formula);
  return a.marks > 0;
}
