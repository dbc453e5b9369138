/*
 * Rewrites, as text, the references of formulas after cells of a column range were inserted,
 * deleted or swapped. column_adjustment passes adjust_formula_columns to adjust_every_formula; it
 * edits a copy of the entry, gives each row and column pair its new place and counts the
 * references that have none.
 */
#include "engine/formula/reference_adjust.h"

#include "engine/formula/reference_rewrite.h"

using namespace reference_rewrite;

AdjustedFormula adjust_formula_columns(std::string_view formula, const ColumnMove& m, int used) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  // A formula that begins with a range term is not adjusted here at all.
  if (!is_formula_entry(e) || leading_range(e, false)) return out;

  const int r1 = m.first_row, r2 = m.last_row, c1 = m.column;
  // e3 is the other range's last row: rows 3 to 5 against other_row 10 give 12, so a swap turns
  // row 4 into 4 - 3 + 10 = 11.
  const int r3 = m.other_row, c3 = m.other_column, e3 = m.other_row + m.last_row - m.first_row;
  rewrite_digit_pairs(e, [&](const DigitPair& reference) -> long {
    const int R = number_of(reference.row), C = number_of(reference.column);
    int new_row = R, new_col = C;
    bool lost = false;
    switch (m.operation) {
      case ColumnOperation::remove:
        if (within(R, r1, r2)) {
          if (C == c1) {
            lost = true;
          } else if (c1 < C && C <= used) {
            new_col = C - 1;
          }
        }
        break;
      case ColumnOperation::insert:
        if (within(R, r1, r2)) {
          // Tested before the shift, so a shifted column never exceeds used.
          if (C == used) {
            lost = true;  // pushed out of the last column
          } else if (c1 <= C && C < used) {
            new_col = C + 1;
          }
        }
        break;
      case ColumnOperation::swap:
        if (C == c1 && within(R, r1, r2)) {
          new_row = R - r1 + r3;
          new_col = c3;
        } else if (C == c3 && within(R, r3, e3)) {
          new_row = R - r3 + r1;
          new_col = c1;
        }
        break;
    }
    if (lost) {
      put_error_mark(e, reference.column);
      ++out.marks;
      return 0;
    }
    // The column goes first: it stands behind the row, so a change in its length leaves the row's
    // position valid.
    if (new_col != C) put_number(e, reference.column, new_col);
    return new_row != R ? put_number(e, reference.row, new_row) : 0;
  });
  return out;
}

AdjustMarks column_adjustment(CellSet& cells, const ColumnMove& move) {
  return adjust_every_formula(
      cells, [&](std::string_view formula, int, int used) { return adjust_formula_columns(formula, move, used); });
}
