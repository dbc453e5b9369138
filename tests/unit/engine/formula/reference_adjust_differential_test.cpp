// The reference adjustment on the shared formula scanner against the one
// with its own readers (tests/oracle): every adjustment gives the same text
// and the same marks, flags and warnings on random formulas, well-formed and
// mangled, and on random sheets of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "random_choice.h"
#include "reference_adjust_oracle.h"

namespace {

// Rows and columns in and around the grid, and digit runs no reader may
// overflow on.
std::string number(Random& rnd) {
  // Half of the draws take the default, 1 to 99, the rows a valid reference may name; the other
  // four cases each come up once in eight and supply zero, values around 100, leading zeros and
  // overlong runs.
  switch (rnd.below(8)) {
    case 0: return std::to_string(rnd.between(0, 9));
    case 1: return std::to_string(rnd.between(90, 120));
    // The leading zero parts length from value: "07" has two characters but means 7, which matters
    // because a term counts as a range or not by its length.
    case 2: return "0" + std::to_string(rnd.between(1, 99));
    // One digit repeated 4 to 40 times. At 40 digits the value fits no built-in integer type,
    // unless the digit is 0 and the whole run is worth nothing.
    case 3: return std::string(static_cast<size_t>(rnd.between(4, 40)), static_cast<char>('0' + rnd.below(10)));
    default: return std::to_string(rnd.between(1, 99));
  }
}

const char* const kOperators[] = {"+", "-", "*", "/", "^"};

// Builds the text in code page 437 directly, where the byte FB is the root sign, so no conversion
// from UTF-8 is needed as in the check tests.
std::string term(Random& rnd) {
  switch (rnd.below(8)) {
    case 0: return "(\xFB" + number(rnd) + "," + number(rnd) + ")";
    case 1: return "#" + number(rnd) + (rnd.one_in(2) ? "." + number(rnd) : "") + "#";
    case 2: return "#\xFB" + number(rnd) + "#";
    // The second literal is split because a hex escape takes in every hex digit behind it:
    // unsplit, the F and E of the word would become part of the escape.
    case 3: return rnd.one_in(2) ? "(FEHLER)" : "(\xFB" "FEHLER)";
    // Four independent numbers, so the two ends seldom share a row or a column. As this is an
    // ordinary term, it can also turn up behind an operator, where the check refuses a range.
    case 4: return "(" + number(rnd) + "," + number(rnd) + rnd.pick(kOperators) + number(rnd) + "," + number(rnd) + ")";
    default: return "(" + number(rnd) + "," + number(rnd) + ")";
  }
}

// A range whose ends do share a row or a column: with r "2", c "3" and a new number 7 it gives
// "(2,3+7,3)" or "(2,3+2,7)". The ends are not put in order, and the operator may be any of the
// five.
std::string range_term(Random& rnd) {
  std::string r = number(rnd), c = number(rnd);
  std::string far = rnd.one_in(2) ? number(rnd) + "," + c : r + "," + number(rnd);
  return "(" + r + "," + c + rnd.pick(kOperators) + far + ")";
}

std::string expression(Random& rnd) {
  std::string e = rnd.one_in(3) ? range_term(rnd) : term(rnd);
  // Zero to four further terms, so an expression has one to five.
  for (int n = rnd.below(5); n > 0; --n) e += rnd.pick(kOperators) + term(rnd);
  return e;
}

std::string well_formed(Random& rnd) {
  static const char* const kComparisons[] = {">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<"};
  if (!rnd.one_in(3)) return expression(rnd);
  return "[" + expression(rnd) + "]" + rnd.pick(kComparisons) + "[" + expression(rnd) + "]" + expression(rnd) +
         (rnd.one_in(2) ? ";" + expression(rnd) : "");
}

// The zero byte is added as a character of its own because building a string from a literal stops
// at the first zero. The letters are those of FEHLER, so that mangling can damage that word or
// produce pieces of it.
const std::string kMangle = std::string("0123456789,.+-/*^\xFB#()[]><=;FEHLR ") + '\0';

char mangle_character(Random& rnd) { return kMangle[static_cast<size_t>(rnd.below(static_cast<int>(kMangle.size())))]; }

// Well-formed formulas, some with a few characters changed, dropped, added
// or a long digit run put in; and texts of random characters.
std::string formula(Random& rnd) {
  // A quarter of the texts are 0 to 29 random characters, so the empty formula is among them.
  if (rnd.one_in(4)) {
    std::string f;
    for (int n = rnd.below(30); n > 0; --n) f += mangle_character(rnd);
    return f;
  }
  std::string f = well_formed(rnd);
  // Half of the well-formed texts stay as they are, the others get one to four edits. The loop
  // must stop once erasing has emptied the text, since there is then no position to draw and
  // below(0) would ask for a range that ends before it starts.
  for (int n = rnd.one_in(2) ? 0 : rnd.between(1, 4); n > 0 && !f.empty(); --n) {
    size_t at = static_cast<size_t>(rnd.below(static_cast<int>(f.size())));
    switch (rnd.below(4)) {
      case 0: f[at] = mangle_character(rnd); break;
      case 1: f.erase(at, 1); break;
      case 2: f.insert(at, 1, mangle_character(rnd)); break;
      // The nines often land beside or inside a number, turning a short row or column into one far
      // too long.
      default: f.insert(at, std::string(static_cast<size_t>(rnd.between(5, 30)), '9')); break;
    }
  }
  // Put in front after the mangling, so that no edit can move or remove it.
  if (rnd.one_in(30)) f = ">" + f;
  return f;
}

RowMove row_move(Random& rnd, RowOperation operation) {
  int first = rnd.between(1, kLastRow);
  // Keeps the block on the sheet: first + count - 1 is at most kLastRow, and a block starting on
  // the last row has a count of 1.
  int count = rnd.between(1, kLastRow - first + 1);
  // Unlike count, the span is drawn without regard to source and target, which may also be equal.
  int span = rnd.between(0, 60);
  int source = rnd.between(1, kLastRow), target = rnd.between(1, kLastRow);
  switch (operation) {
    case RowOperation::insert: return RowMove::insert(first, count);
    case RowOperation::remove: return RowMove::remove(first, count);
    case RowOperation::copy: return RowMove::copy(source, target, span);
    case RowOperation::swap: return RowMove::swap(source, target, span);
  }
  return {};
}

ColumnMove column_move(Random& rnd, ColumnOperation operation, int used) {
  int first_row = rnd.between(1, kLastRow);
  int last_row = rnd.between(first_row, kLastRow);
  // The second row is limited so that a block as high as first_row to last_row still fits from
  // there: for rows 10 to 14 it is at most kLastRow - 4.
  return {operation, first_row, rnd.between(1, used), last_row, rnd.between(1, kLastRow - (last_row - first_row)),
          rnd.between(1, used)};
}

struct Shift {
  int rows, columns;
};
// Wide enough to push references off the grid on either side: a shift of 100 rows moves every row
// from 1 to 99 outside it.
Shift shift(Random& rnd) { return {rnd.between(-100, 100), rnd.between(-27, 27)}; }

const RowOperation kRowOperations[] = {RowOperation::insert, RowOperation::remove, RowOperation::copy,
                                       RowOperation::swap};
const ColumnOperation kColumnOperations[] = {ColumnOperation::insert, ColumnOperation::remove,
                                             ColumnOperation::swap};

TEST(ReferenceAdjustDifferential, EveryFormulaAdjustmentAsWithItsOwnReaders) {
  Random rnd(20261225);
  for (int k = 0; k < 150000; ++k) {
    std::string f = formula(rnd);
    int used = rnd.between(1, kMaxUsedColumns);
    for (RowOperation operation : kRowOperations) {
      // Drawn once and handed to both implementations; the row of the formula itself is
      // independent of it and may lie inside or outside the moved rows.
      RowMove move = row_move(rnd, operation);
      int own_row = rnd.between(1, kLastRow);
      AdjustedFormula mine = adjust_formula_rows(f, own_row, move);
      AdjustedFormula theirs = adjust_oracle::adjust_formula_rows(f, own_row, move);
      ASSERT_EQ(mine.formula, theirs.formula) << f;
      ASSERT_EQ(mine.marks, theirs.marks) << f;
      // Starts from the original text again, not from the result of the row adjustment above, so
      // each step is compared on its own.
      AdjustedRangeTerm range = adjust_formula_range_term(f, move);
      AdjustedRangeTerm their_range = adjust_oracle::adjust_formula_range_term(f, move);
      ASSERT_EQ(range.formula, their_range.formula) << f;
      ASSERT_EQ(range.marked, their_range.marked) << f;
      ASSERT_EQ(range.emptied, their_range.emptied) << f;
    }
    for (ColumnOperation operation : kColumnOperations) {
      ColumnMove move = column_move(rnd, operation, used);
      AdjustedFormula mine = adjust_formula_columns(f, move, used);
      AdjustedFormula theirs = adjust_oracle::adjust_formula_columns(f, move, used);
      ASSERT_EQ(mine.formula, theirs.formula) << f;
      ASSERT_EQ(mine.marks, theirs.marks) << f;
    }
    Shift s = shift(rnd);
    ShiftedFormula shifted = column_copy_adjustment(f, s.rows, s.columns, used);
    ShiftedFormula their_shifted = adjust_oracle::column_copy_adjustment(f, s.rows, s.columns, used);
    ASSERT_EQ(shifted.formula, their_shifted.formula) << f;
    ASSERT_EQ(shifted.error, their_shifted.error) << f;
    AdjustedFormula copied = adjust_copied_formula(f, s.rows, s.columns, used);
    AdjustedFormula their_copied = adjust_oracle::adjust_copied_formula(f, s.rows, s.columns, used);
    ASSERT_EQ(copied.formula, their_copied.formula) << f;
    ASSERT_EQ(copied.marks, their_copied.marks) << f;
  }
}

CellSet random_sheet(Random& rnd, int used) {
  CellSet cells;
  // Each column starts where the one before ends: 3, 8, 13 and so on for a width of 5. Columns
  // behind the last used one keep their default and count as unused.
  for (int c = 1; c <= used; ++c) cells.columns[c] = {5, 2, 3 + 5 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c)
      cells.at(r, c) = {"  1.00", rnd.one_in(5) ? (rnd.one_in(2) ? kTextTag : kValueTag) : formula(rnd)};
  return cells;
}

// The sheet-wide adjustments, the sort's own scan above all, over sheets
// full of random formulas.
TEST(ReferenceAdjustDifferential, EverySheetAdjustmentAsWithItsOwnReaders) {
  Random rnd(4711);
  for (int round = 0; round < 150; ++round) {
    int used = rnd.between(1, kMaxUsedColumns);
    const CellSet start = random_sheet(rnd, used);
    for (RowOperation operation : kRowOperations) {
      RowMove move = row_move(rnd, operation);
      // The adjustments change the sheet in place, so each implementation needs its own copy of
      // the same start.
      CellSet mine = start, theirs = start;
      ASSERT_EQ(row_adjustment(mine, move), adjust_oracle::row_adjustment(theirs, move));
      // Runs on the sheets the row adjustment has just changed, so the order of the two calls
      // matters and must be the same on both sides; the sheets are compared after both.
      ASSERT_EQ(range_term_adjustment(mine, move), adjust_oracle::range_term_adjustment(theirs, move));
      ASSERT_TRUE(mine == theirs) << "round " << round;
    }
    for (ColumnOperation operation : kColumnOperations) {
      ColumnMove move = column_move(rnd, operation, used);
      CellSet mine = start, theirs = start;
      ASSERT_EQ(column_adjustment(mine, move), adjust_oracle::column_adjustment(theirs, move));
      ASSERT_TRUE(mine == theirs) << "round " << round;
    }
    {
      CellSet mine = start, theirs = start;
      int target_row = rnd.between(1, kLastRow), target_column = rnd.between(1, used);
      int source_row = rnd.between(1, kLastRow), source_column = rnd.between(1, used);
      ASSERT_EQ(cell_copy_adjustment(mine, target_row, target_column, source_row, source_column),
                adjust_oracle::cell_copy_adjustment(theirs, target_row, target_column, source_row, source_column));
      ASSERT_TRUE(mine == theirs) << "round " << round;
    }
    {
      CellSet mine = start, theirs = start;
      int first_column = rnd.between(1, used), last_column = rnd.between(first_column, used);
      int first_row = rnd.between(1, kLastRow), last_row = rnd.between(first_row, kLastRow);
      std::vector<int> old_rows;
      for (int r = first_row; r <= last_row; ++r) old_rows.push_back(r);
      // Shuffling keeps each row of the block exactly once, as a sort does. The generator is
      // seeded from the round, so the shuffle takes no draws from rnd.
      std::shuffle(old_rows.begin(), old_rows.end(), std::mt19937(static_cast<unsigned>(round)));
      SortAdjustment sorted = sort_adjustment(mine, first_column, last_column, first_row, last_row, old_rows);
      SortAdjustment their_sorted =
          adjust_oracle::sort_adjustment(theirs, first_column, last_column, first_row, last_row, old_rows);
      ASSERT_EQ(sorted.warnings, their_sorted.warnings);
      ASSERT_EQ(sorted.recalculate, their_sorted.recalculate);
      ASSERT_TRUE(mine == theirs) << "round " << round;
    }
  }
}

}  // namespace
