#include "engine/formula/reference_adjust.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/formula/formula_check.h"
#include "engine/formula/recalculate.h"
#include "engine/ops/row_moves.h"
#include "platform/cp437.h"

namespace {

// A formula before an adjustment, and after it ("√" and all as typed).
struct Case {
  const char* before;
  const char* after;
  int marks = 0;
};

std::string u(const std::string& cp) { return cp437_to_utf8(cp); }

CellSet sheet_with_columns(int used) {
  CellSet cells;
  for (int c = 1; c <= used; ++c) cells.columns[c] = {5, 2, 3 + 5 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) cells.at(r, c) = {std::string(5, ' '), kTextTag};
  return cells;
}

void expect_rows(const RowMove& move, int own_row, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    AdjustedFormula a = adjust_formula_rows(cp437(c.before), own_row, move);
    EXPECT_EQ(u(a.formula), c.after) << c.before << " in row " << own_row;
    EXPECT_EQ(a.marks, c.marks) << c.before;
  }
}

TEST(RowAdjustment, InsertMovesReferencesFromTheFirstRowOn) {
  expect_rows(RowMove::insert(5, 2), 1,
              {
                  {"(4,1)", "(4,1)"},
                  {"(5,1)", "(7,1)"},
                  {"(97,1)", "(99,1)"},
                  {"(98,1)", "(FEHLER)", 1},
                  {"(√5,3)", "(√7,3)"},
                  {"(√98,3)", "(FEHLER)", 1},
                  {"(4,1)+(5,1)*(98,1)-(99,2)", "(4,1)+(7,1)*(FEHLER)-(FEHLER)", 2},
                  {"[(5,1)]>=[#0#](6,2);(3,1)", "[(7,1)]>=[#0#](8,2);(3,1)"},
                  {"#5#*(9,12)", "#5#*(11,12)"},
                  {"(1,3+10,3)+(5,1)", "(1,3+10,3)+(7,1)"},  // the range term is not the row adjustment's
                  {"(FEHLER)+(5,1)", "(FEHLER)+(7,1)"},
                  {">Text<", ">Text<"},
                  {">Wert<", ">Wert<"},
              });
}

TEST(RowAdjustment, DeleteMarksReferencesToDeletedRows) {
  expect_rows(RowMove::remove(5, 3), 1,
              {
                  {"(6,2)+(9,2)", "(FEHLER)+(6,2)", 1},
                  {"(4,2)", "(4,2)"},
                  {"(5,2)", "(FEHLER)", 1},
                  {"(√7,2)", "(FEHLER)", 1},
                  {"(8,2)", "(5,2)"},
                  {"(√99,1)/(10,3)", "(√96,1)/(7,3)"},
              });
}

TEST(RowAdjustment, CopyShiftsOnlyTheFormulasInTheTargetBlock) {
  RowMove copy = RowMove::copy(3, 10, 1);  // rows 3 to 4 onto rows 10 to 11
  expect_rows(copy, 10, {{"(2,1)*(3,2)", "(9,1)*(10,2)"}, {"(√1,1)", "(√8,1)"}});
  expect_rows(copy, 11, {{"(4,1)", "(11,1)"}, {"(95,1)", "(FEHLER)", 1}});
  expect_rows(copy, 3, {{"(2,1)*(3,2)", "(2,1)*(3,2)"}});
  expect_rows(copy, 12, {{"(4,1)", "(4,1)"}});
  // Upwards by 3: a reference to row 1 would need row -2.
  expect_rows(RowMove::copy(5, 2, 0), 2, {{"(1,1)+(√4,2)", "(FEHLER)+(√1,2)", 1}});
}

TEST(RowAdjustment, SwapShiftsTheFormulasOfBothBlocksTheirOwnWay) {
  RowMove swap = RowMove::swap(3, 10, 1);  // rows 3 to 4 with rows 10 to 11
  expect_rows(swap, 10, {{"(3,1)+(4,2)", "(10,1)+(11,2)"}});  // came from the source block
  expect_rows(swap, 4, {{"(11,1)", "(4,1)"}});  // came from the target block
  expect_rows(swap, 20, {{"(3,1)", "(3,1)"}});
}

TEST(RowAdjustment, SwapMarksWhatWouldLeaveTheSheet) {
  // Row 2 - 10 + 3 is -5: the formula now in row 4 cannot follow.
  AdjustedFormula a = adjust_formula_rows("(2,1)", 4, RowMove::swap(3, 10, 1));
  EXPECT_EQ(a.formula, "(FEHLER)");
  EXPECT_EQ(a.marks, 1);
  expect_rows(RowMove::swap(1, 90, 0), 90, {{"(99,1)+(1,1)", "(FEHLER)+(90,1)", 1}});
}

TEST(RowAdjustment, ScansTheUsedColumnsRowByRowAndReportsInThatOrder) {
  CellSet cells = sheet_with_columns(3);
  cells.at(2, 3).formula = "(98,1)";
  cells.at(1, 2).formula = "(99,1)+(98,2)";
  cells.at(50, 4).formula = "(98,1)";  // not a used column
  cells.at(60, 1).formula = "(60,1)";
  AdjustMarks marks = row_adjustment(cells, RowMove::insert(5, 2));
  using K = AdjustMark::Kind;
  EXPECT_EQ(marks, (AdjustMarks{{K::reference, 1, 2}, {K::reference, 1, 2}, {K::reference, 2, 3}}));
  EXPECT_EQ(cells.at(1, 2).formula, "(FEHLER)+(FEHLER)");
  EXPECT_EQ(cells.at(50, 4).formula, "(98,1)");
  EXPECT_EQ(cells.at(60, 1).formula, "(62,1)");
}

struct RangeCase {
  RowMove move;
  const char* before;
  const char* after;
  bool marked = false;
};

TEST(RangeTermAdjustment, BothRowsFollowTheInsertOrDelete) {
  const std::vector<RangeCase> cases = {
      {RowMove::remove(5, 2), "(1,3+10,3)", "(1,3+8,3)"},
      {RowMove::remove(1, 3), "(1,3+10,3)", "(1,3+7,3)"},
      {RowMove::insert(1, 3), "(1,3+10,3)", "(4,3+13,3)"},
      {RowMove::insert(5, 2), "(1,3+10,3)*#2#", "(1,3+12,3)*#2#"},
      {RowMove::insert(11, 2), "(1,3+10,3)", "(1,3+10,3)"},
      {RowMove::remove(12, 2), "(1,3+10,3)", "(1,3+10,3)"},
      {RowMove::remove(1, 1), "(2,1*2,5)", "(1,1*1,5)"},
      {RowMove::remove(5, 3), "(5,3+10,3)", "(5,3+7,3)"},  // the first row on the first deleted row
      {RowMove::remove(5, 3), "(1,3^7,3)", "(1,3^4,3)"},   // the last row on the last deleted row
      {RowMove::insert(50, 2), "(90,3+98,3)", "(FEHLER)", true},
      // A conditional may begin with a range term as well; left alone, its
      // sum would silently go on over the rows that used to stand there.
      {RowMove::insert(1, 3), "[(1,3+10,3)]>[#0#]#1#", "[(4,3+13,3)]>[#0#]#1#"},
      {RowMove::remove(1, 3), "[(2,3+10,3)]>[#0#]#1#", "[(1,3+7,3)]>[#0#]#1#"},
      {RowMove::remove(4, 2), "[(4,3+5,3)]>[#0#]#1#", "[(FEHLER)]>[#0#]#1#", true},
      // The term follows its rows even when another reference is marked:
      // left stale, it would sum the wrong rows once the user mends that one.
      {RowMove::insert(1, 2), "(1,3+10,3)+(FEHLER)", "(3,3+12,3)+(FEHLER)"},
      {RowMove::remove(5, 2), "(1,3+10,3)+(FEHLER)", "(1,3+8,3)+(FEHLER)"},
      // Not a range term, or not one this adjustment can read: left alone.
      {RowMove::insert(1, 2), "(5,1)+(6,1)", "(5,1)+(6,1)"},
      {RowMove::insert(1, 2), "(FEHLER)+(5,1)", "(FEHLER)+(5,1)"},
      {RowMove::insert(1, 2), "(1234567890)", "(1234567890)"},
      {RowMove::insert(1, 2), "(1,3+10;3)", "(1,3+10;3)"},
  };
  for (const RangeCase& c : cases) {
    AdjustedRangeTerm a = adjust_formula_range_term(c.before, c.move);
    EXPECT_EQ(a.formula, c.after) << c.before;
    EXPECT_EQ(a.marked, c.marked) << c.before;
    EXPECT_FALSE(a.emptied) << c.before;
  }
}

// A term keeps exactly those of its cells that survive the delete: an end
// inside the deleted rows moves to the nearest surviving row of the term.
// Following the end's own row number instead would lose or add a row.
TEST(RangeTermAdjustment, AnEndInsideTheDeletedRowsKeepsTheSurvivingCells) {
  const std::vector<RangeCase> cases = {
      {RowMove::remove(5, 2), "(1,3+5,3)", "(1,3+4,3)"},    // not (1,3+3,3): row 4 survives
      {RowMove::remove(5, 2), "(6,3+10,3)", "(5,3+8,3)"},   // not (4,3+8,3): row 4 was never in it
      {RowMove::remove(5, 8), "(1,3+10,3)", "(1,3+4,3)"},
      {RowMove::remove(1, 3), "(2,3+10,3)", "(1,3+7,3)"},   // rows 4 to 10 survive
      {RowMove::remove(1, 3), "(2,3+10,3)-(4,1)", "(1,3+7,3)-(4,1)"},
      {RowMove::remove(5, 3), "(4,2+6,2)", "(4,2+4,2)"},    // one cell survives
      {RowMove::remove(5, 3), "(6,2+9,2)", "(5,2+6,2)"},
      // None of its rows survive: the error mark.
      {RowMove::remove(5, 3), "(5,3+7,3)", "(FEHLER)", true},
      {RowMove::remove(5, 3), "(6,3+7,3)", "(FEHLER)", true},
      {RowMove::remove(5, 3), "(6,1+6,4)", "(FEHLER)", true},  // a piece of a row that is gone
      {RowMove::remove(1, 99), "(1,3+99,3)*#2#", "(FEHLER)*#2#", true},
      // Written last row first (only a file holds such a term): no cells to keep.
      {RowMove::remove(5, 2), "(9,3+2,3)", "(7,3+2,3)"},
      {RowMove::remove(5, 2), "(6,3+2,3)", "(FEHLER)", true},
  };
  for (const RangeCase& c : cases) {
    AdjustedRangeTerm a = adjust_formula_range_term(c.before, c.move);
    EXPECT_EQ(a.formula, c.after) << c.before;
    EXPECT_EQ(a.marked, c.marked) << c.before;
    EXPECT_FALSE(a.emptied) << c.before;
  }
}

TEST(RangeTermAdjustment, ATermOverTheFirstDeletedRowEmptiesItsCell) {
  CellSet cells = sheet_with_columns(7);
  cells.at(20, 7) = {" 15.00", "(5,1+5,6)"};
  cells.at(21, 7) = {" 16.00", "(6,1+6,6)"};
  cells.at(22, 1) = {" ....", "(1,1+4,1)"};
  cells.at(23, 1) = {" ....", "(2,1+10,1)"};
  cells.at(24, 1) = {" ....", "(90,1+99,1)"};
  AdjustMarks marks = range_term_adjustment(cells, RowMove::remove(5, 1));
  EXPECT_EQ(cells.at(20, 7), (Cell{"      ", ">Text<"}));
  EXPECT_EQ(cells.at(21, 7).formula, "(5,1+5,6)");
  EXPECT_EQ(cells.at(22, 1).formula, "(1,1+4,1)");
  EXPECT_EQ(cells.at(23, 1).formula, "(2,1+9,1)");
  EXPECT_EQ(cells.at(24, 1).formula, "(89,1+98,1)");
  EXPECT_TRUE(marks.empty());

  cells.at(3, 2).formula = "(1,2+98,2)";
  marks = range_term_adjustment(cells, RowMove::insert(40, 2));
  EXPECT_EQ(marks, (AdjustMarks{{AdjustMark::Kind::range_term, 3, 2}, {AdjustMark::Kind::range_term, 24, 1}}));
}

// Insert and delete of the same rows give every formula back unchanged, as
// long as nothing was pushed off the end of the sheet.
TEST(RowAdjustment, InsertThenDeleteOfTheSameRowsRestoresEveryFormula) {
  std::mt19937 rng(5);
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto reference = [&] {
    std::string r = pick(0, 3) == 0 ? "(√" : "(";
    return r + std::to_string(pick(1, 99)) + "," + std::to_string(pick(1, 7)) + ")";
  };
  const std::string ops = "+-*/^";
  int checked = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    std::string f;
    if (pick(0, 2) == 0) {
      int r1 = pick(1, 98), c = pick(1, 7);
      f = "(" + std::to_string(r1) + "," + std::to_string(c) + ops[static_cast<size_t>(pick(0, 4))] +
          std::to_string(pick(r1 + 1, 99)) + "," + std::to_string(c) + ")";
    } else {
      f = pick(0, 4) == 0 ? "#" + std::to_string(pick(0, 999)) + "#" : reference();
    }
    for (int k = pick(0, 4); k > 0; --k) f += ops[static_cast<size_t>(pick(0, 4))] + reference();
    std::string formula = cp437(f);
    int first = pick(1, 98);
    int count = pick(1, kLastRow - first + 1);
    RowMove insert = RowMove::insert(first, count);
    AdjustedFormula in = adjust_formula_rows(formula, 1, insert);
    AdjustedRangeTerm in_range = adjust_formula_range_term(in.formula, insert);
    if (in.marks > 0 || in_range.marked) continue;
    RowMove remove = RowMove::remove(first, count);
    AdjustedFormula out = adjust_formula_rows(in_range.formula, 1, remove);
    AdjustedRangeTerm out_range = adjust_formula_range_term(out.formula, remove);
    EXPECT_EQ(out_range.formula, formula) << f << " at " << first << " count " << count;
    EXPECT_EQ(out.marks, 0);
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

TEST(RowAdjustment, SwappingTwiceRestoresTheSheet) {
  CellSet cells = sheet_with_columns(4);
  const char* formulas[] = {"(3,1)+(4,2)", "(10,1)", "(√11,4)*(8,1)", "(20,3)", "(9,1)-(12,2)"};
  int rows[] = {3, 4, 10, 11, 12};
  for (int i = 0; i < 5; ++i) cells.at(rows[i], 1 + i % 4).formula = cp437(formulas[i]);
  CellSet before = cells;
  for (int pass = 0; pass < 2; ++pass) {
    swap_row_blocks(cells, 3, 10, 2);
    EXPECT_TRUE(row_adjustment(cells, RowMove::swap(3, 10, 2)).empty());
  }
  EXPECT_EQ(cells, before);
}

struct ColumnCase {
  const char* before;
  const char* after;
  int marks = 0;
};

void expect_columns(const ColumnMove& move, int used, const std::vector<ColumnCase>& cases) {
  for (const ColumnCase& c : cases) {
    AdjustedFormula a = adjust_formula_columns(cp437(c.before), move, used);
    EXPECT_EQ(u(a.formula), c.after) << c.before;
    EXPECT_EQ(a.marks, c.marks) << c.before;
  }
}

TEST(ColumnAdjustment, DeleteFromAColumnRange) {
  // Column 2, rows 1 to 99, with 4 used columns.
  expect_columns({ColumnOperation::remove, 1, 2, 99}, 4,
                 {
                     {"(5,3)", "(5,2)"},
                     {"(5,2)", "(5,FEHLER)", 1},
                     {"(5,1)", "(5,1)"},
                     {"(√5,4)+(√7,2)", "(√5,3)+(√7,FEHLER)", 1},
                     {"[(5,4)]<[(6,3)](7,1)", "[(5,3)]<[(6,2)](7,1)"},
                     {"(1,3+10,3)+(5,4)", "(1,3+10,3)+(5,4)"},  // begins with a range term: not adjusted
                 });
  // Rows 3 to 6 only: references to the other rows stay.
  expect_columns({ColumnOperation::remove, 3, 2, 6}, 4, {{"(7,3)+(6,3)+(2,2)", "(7,3)+(6,2)+(2,2)"}});
}

TEST(ColumnAdjustment, InsertIntoAColumnRange) {
  expect_columns({ColumnOperation::insert, 1, 9, 99}, 12,
                 {
                     {"(5,9)", "(5,10)"},
                     {"(5,12)", "(5,FEHLER)", 1},
                     {"(5,8)", "(5,8)"},
                     {"(5,11)*(√12,10)", "(5,12)*(√12,11)"},
                 });
}

TEST(ColumnAdjustment, SwapRedirectsReferencesIntoEitherRange) {
  // 3,2 to 4,2 with 10,2 in the same column.
  expect_columns({ColumnOperation::swap, 3, 2, 4, 10, 2}, 7,
                 {
                     {"(3,2)", "(10,2)"},
                     {"(11,2)", "(4,2)"},
                     {"(4,2)+(10,2)", "(11,2)+(3,2)"},
                     {"(5,2)+(3,1)+(12,2)", "(5,2)+(3,1)+(12,2)"},
                 });
  // Into another column; a root stays where it is.
  expect_columns({ColumnOperation::swap, 3, 2, 4, 10, 5}, 7,
                 {{"(3,2)", "(10,5)"}, {"(√11,5)-(√4,2)", "(√4,2)-(√11,5)"}, {"(3,5)", "(3,5)"}});
}

TEST(ColumnCopyAdjustment, ShiftsEveryReferenceOrTellsTheError) {
  struct ShiftCase {
    const char* before;
    int rows, columns;
    const char* after;
    bool error;
  };
  const std::vector<ShiftCase> cases = {
      {"(3,2)+(√1,1)", 2, 1, "(5,3)+(√3,2)", false},
      {"(3,2)", -2, -1, "(1,1)", false},
      {"(5,4)", 2, 1, "(7,4)", true},    // column 5 is not used: the column stays
      {"(98,1)", 2, 1, "(98,2)", true},  // row 100 does not exist: the row stays
      {"(1,1+5,1)", 2, 1, "(1,1+5,1)", false},
      {"#2#*#3#", 2, 1, "#2#*#3#", false},
      {"(FEHLER)+(5,FEHLER)+(1,1)", 1, 1, "(FEHLER)+(5,FEHLER)+(2,2)", false},
  };
  for (const ShiftCase& c : cases) {
    ShiftedFormula s = column_copy_adjustment(cp437(c.before), c.rows, c.columns, 4);
    EXPECT_EQ(u(s.formula), c.after) << c.before;
    EXPECT_EQ(s.error, c.error) << c.before;
  }
}

TEST(CellCopyAdjustment, ShiftsReferencesByTheDistanceOfTheCopy) {
  struct CopyCase {
    const char* before;
    int rows, columns;
    const char* after;
    int marks;
  };
  const std::vector<CopyCase> cases = {
      {"(2,1)+(2,2)", 1, 0, "(3,1)+(3,2)", 0},
      {"(2,1)+(2,2)", 3, 0, "(5,1)+(5,2)", 0},
      {"(2,1)+(2,2)", 0, -1, "(FEHLER)+(2,1)", 1},  // column 0 does not exist
      {"(√5,3)", -5, 0, "(√FEHLER)", 1},
      {"(√5,3)*#2#", 1, 4, "(√6,7)*#2#", 0},
      {"(5,3)", 0, 5, "(FEHLER)", 1},  // only 7 used columns
      {"[(1,1)]>[#0#](1,2);#0#", 2, 1, "[(3,2)]>[#0#](3,3);#0#", 0},
      {"(1,3+10,3)", 5, 1, "(1,3+10,3)", 0},  // a range term is copied unchanged
      {"#1#+#2#", 5, 1, "#1#+#2#", 0},
      {"(FEHLER)+(2,2)", 1, 0, "(FEHLER)+(3,2)", 1},
  };
  for (const CopyCase& c : cases) {
    AdjustedFormula a = adjust_copied_formula(cp437(c.before), c.rows, c.columns, 7);
    EXPECT_EQ(u(a.formula), c.after) << c.before;
    EXPECT_EQ(a.marks, c.marks) << c.before;
  }
  CellSet cells = sheet_with_columns(7);
  cells.at(4, 3).formula = "(2,1)+(2,2)";  // just copied from 3,3
  EXPECT_FALSE(cell_copy_adjustment(cells, 4, 3, 3, 3));
  EXPECT_EQ(cells.at(4, 3).formula, "(3,1)+(3,2)");
}

TEST(SortAdjustment, ReferencesIntoTheSortedCellsFollowTheirData) {
  CellSet cells = sheet_with_columns(12);
  // Rows 3 to 5 of column 1 sorted: row 3 now holds the old row 5, row 4 the
  // old row 3, row 5 the old row 4.
  cells.at(1, 2).formula = "(5,1)";
  cells.at(1, 3).formula = "(5,12)";
  cells.at(2, 2).formula = "(3,1)+(4,1)-(2,1)";
  cells.at(4, 12).formula = "(1,1+2,1)*(5,1)";
  cells.at(6, 1).formula = cp437("[(√5,1)]>[#0#](11,1)");
  SortAdjustment result = sort_adjustment(cells, 1, 1, 3, 5, {5, 3, 4});
  EXPECT_EQ(cells.at(1, 2).formula, "(3,1)");
  EXPECT_EQ(cells.at(1, 3).formula, "(5,12)");
  EXPECT_EQ(cells.at(2, 2).formula, "(4,1)+(5,1)-(2,1)");
  EXPECT_EQ(cells.at(4, 12).formula, "(1,1+2,1)*(3,1)");
  EXPECT_EQ(u(cells.at(6, 1).formula), "[(√3,1)]>[#0#](11,1)");
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_TRUE(result.recalculate);  // the sheet holds a range term
}

// The term is told once and left as it was; the plain references of the
// same formula still follow their data, or they would read other rows.
TEST(SortAdjustment, ARangeTermOverSortedRowsIsReportedAndLeftAsItWas) {
  CellSet cells = sheet_with_columns(3);
  cells.at(10, 1).formula = "(3,1+5,1)+(5,1)";
  cells.at(10, 2).formula = "(5,2)+(4,1)";
  cells.at(11, 1).formula = "[(4,2+9,2)]>[#0#]#1#";
  cells.at(12, 1).formula = "[(3,2+5,2)]>[#0#](3,2);(5,1)";
  SortAdjustment result = sort_adjustment(cells, 1, 2, 3, 5, {5, 3, 4});
  EXPECT_EQ(cells.at(10, 1).formula, "(3,1+5,1)+(3,1)");
  EXPECT_EQ(cells.at(10, 2).formula, "(3,2)+(5,1)");
  EXPECT_EQ(cells.at(11, 1).formula, "[(4,2+9,2)]>[#0#]#1#");
  EXPECT_EQ(cells.at(12, 1).formula, "[(3,2+5,2)]>[#0#](4,2);(3,1)");
  EXPECT_EQ(result.warnings, (std::vector<SortWarning>{
                                 {10, 1, "(3,1+5,1)"}, {11, 1, "[(4,2+9,2)"}, {12, 1, "[(3,2+5,2)"}}));
  EXPECT_TRUE(result.recalculate);
}

TEST(SortAdjustment, AFormulaWithoutRangeTermsNeedsNoRecalculation) {
  CellSet cells = sheet_with_columns(2);
  cells.at(1, 1).formula = "(2,2)";
  SortAdjustment result = sort_adjustment(cells, 2, 2, 2, 3, {3, 2});
  EXPECT_EQ(cells.at(1, 1).formula, "(3,2)");
  EXPECT_FALSE(result.recalculate);
}

// Formula entries may come from files: no text breaks an adjustment.
// A formula that the check accepts, from the pieces of the language: plain
// and root references, constants, a leading range term, a conditional.
std::string random_formula(std::mt19937& rng) {
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  auto ref = [&] { return "(" + std::string(pick(0, 4) == 0 ? cp437("√") : "") + std::to_string(pick(1, 99)) + "," +
                          std::to_string(pick(1, 25)) + ")"; };
  auto term = [&] { return pick(0, 3) == 0 ? "#" + std::to_string(pick(0, 999)) + "#" : ref(); };
  auto expression = [&] {
    std::string e = term();
    for (int k = pick(0, 3); k > 0; --k) e += std::string(1, "+-*/^"[pick(0, 4)]) + term();
    return e;
  };
  switch (pick(0, 3)) {
    case 0: {
      int r = pick(1, 98), c = pick(1, 25);
      std::string range = pick(0, 1) ? "(" + std::to_string(r) + "," + std::to_string(c) + std::string(1, "+-*/^"[pick(0, 4)]) +
                                           std::to_string(pick(r + 1, 99)) + "," + std::to_string(c) + ")"
                                     : "(" + std::to_string(r) + ",1+" + std::to_string(r) + "," +
                                           std::to_string(pick(2, 25)) + ")";
      return pick(0, 1) ? range + "+" + expression() : range;
    }
    case 1:
      return "[" + expression() + "]" + std::string(1, "<>="[pick(0, 2)]) + "[" + expression() + "]" + expression() +
             (pick(0, 1) ? ";" + expression() : "");
    default: return expression();
  }
}

// A range term of one cell: what a deletion leaves of a column range with
// one surviving row. It computes that cell; only typing it anew is refused.
bool starts_with_one_cell_range(const std::string& formula) {
  static const std::regex one_cell(R"re(^\((\d+),(\d+)[-+*/^]\1,\2\))re");
  return std::regex_search(formula, one_cell);
}

// Whatever the formula entries hold, no adjustment crashes or reads past a
// text; and a formula the check accepted either still passes it afterwards,
// or holds the error mark where a reference could not be adjusted, or its
// cell was emptied with the rows its range covered, or its range shrank to
// the one cell that survived a deletion.
TEST(ReferenceAdjustment, AnyTextIsSafeAndEveryCorrectFormulaStaysCorrectOrMarked) {
  std::mt19937 rng(11);
  const std::string alphabet = cp437("0123456789,.+-/*^√#()[]><=;FEHLR ") + std::string(1, '\0');
  auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  CellSet cells = sheet_with_columns(25);
  int correct_checked = 0;
  for (int trial = 0; trial < 400; ++trial) {
    for (int r = 1; r <= kLastRow; ++r) {
      for (int c = 1; c <= 25; c += 6) {
        std::string text;
        if (pick(0, 1) == 0) {
          text = random_formula(rng);
        } else {
          for (int k = pick(0, 40); k > 0; --k) text += alphabet[static_cast<size_t>(pick(0, int(alphabet.size()) - 1))];
          if (pick(0, 5) == 0) text = "(" + std::string(static_cast<size_t>(pick(1, 30)), '9') + ",1)";
        }
        cells.at(r, c).formula = text;
      }
    }
    int a = pick(1, 99), b = pick(a, 99);
    std::vector<int> order(static_cast<size_t>(b - a + 1));
    for (int& o : order) o = pick(-5, 120);
    const std::pair<const char*, std::function<void()>> adjustments[] = {
        {"row insert", [&] { row_adjustment(cells, RowMove::insert(a, b - a + 1)); }},
        {"range terms of a row deletion", [&] { range_term_adjustment(cells, RowMove::remove(a, b - a + 1)); }},
        {"row swap", [&] { row_adjustment(cells, RowMove::swap(a, 1, 0)); }},
        {"column swap", [&] { column_adjustment(cells, {ColumnOperation::swap, a, pick(1, 25), b, pick(1, 99), pick(1, 25)}); }},
        {"column insert", [&] { column_adjustment(cells, {ColumnOperation::insert, a, pick(1, 25), b}); }},
        {"cell copy", [&] { cell_copy_adjustment(cells, a, 1, b, 7); }},
        {"sort", [&] { sort_adjustment(cells, 1, 25, a, b, order); }},
    };
    for (const auto& [name, adjust] : adjustments) {
      std::vector<std::pair<int, int>> correct;
      for (int r = 1; r <= kLastRow; ++r)
        for (int c = 1; c <= 25; c += 6)
          if (check_formula(cells.at(r, c).formula, cells).fault == 0) correct.emplace_back(r, c);
      std::vector<std::string> before;
      for (auto [r, c] : correct) before.push_back(cells.at(r, c).formula);
      adjust();
      for (size_t i = 0; i < correct.size(); ++i) {
        const std::string& after = cells.at(correct[i].first, correct[i].second).formula;
        if (after.find(kErrorMark) != std::string::npos || after == kTextTag) continue;
        if (std::string(name) == "range terms of a row deletion" && starts_with_one_cell_range(after)) continue;
        EXPECT_EQ(check_formula(after, cells).fault, 0)
            << name << ": " << u(before[i]) << " became " << u(after);
        ++correct_checked;
      }
    }
    column_copy_adjustment(cells.at(a, 1).formula, pick(-99, 99), pick(-25, 25), 25);
  }
  EXPECT_GT(correct_checked, 10000) << "the random formulas must mostly be correct ones";
}

}  // namespace
