/*
 * Checks what formulas evaluate to, and then what a recalculation pass writes into the cells and
 * reports. Small helpers put numbers, texts and formulas into a sheet of seven columns; value_of
 * evaluates a formula the way the pass does, and a Recorder collects the reports in order.
 * Formulas are typed in UTF-8 and converted to CP437 first, where √ is a single byte. A cell is
 * read through its display text, so results depend on rounding in the display and on which cells
 * were calculated before.
 */
#include "engine/formula/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/formula/formula_check.h"
#include "engine/formula/recalculate.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string blank(int w = 11) { return std::string(static_cast<size_t>(w), ' '); }

// Seven empty columns of width 11 with 2 decimals, as after New.
CellSet new_sheet() {
  CellSet cells;
  // Positions start at 3 and go on in steps of 11. Columns from 8 on keep the default Column,
  // which counts as unused, though their cells are filled below like the others.
  for (int c = 1; c <= 7; ++c) cells.columns[c] = {11, 2, 3 + 11 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) cells.at(r, c) = {blank(), kTextTag};
  return cells;
}

void put_number(CellSet& cells, int r, int c, const char* number) {
  // Always formats with 2 decimals to width 11, whatever the column says: 1.236 is put in as 1.24.
  cells.at(r, c) = {format_number(number, 2, 11, blank()).display, kValueTag};
}
void put_text(CellSet& cells, int r, int c, std::string text) {
  // Pads a short text with blanks and cuts a long one at 11 bytes.
  text.resize(11, ' ');
  cells.at(r, c) = {text, kTextTag};
}
void put_formula(CellSet& cells, int r, int c, const char* formula) {
  // Turns the display that is already there into dots, the look of a formula not yet calculated. A
  // blank cell becomes one blank and ten dots.
  cells.at(r, c) = {dotted_display(cells.at(r, c).display, 11), cp437(formula)};
}

// Writes the value of a root as decimal text, so the tests can list expected reports as readable
// strings.
struct Recorder : RecalcReporter {
  std::vector<std::string> events;
  void root_of_negative(double value, int row, int column) override {
    events.push_back("root " + decimal_text(value) + " in " + std::to_string(row) + "," + std::to_string(column));
  }
  void progress_dot() override { events.push_back("."); }
  void overflow(int row, int column) override {
    events.push_back("overflow " + std::to_string(row) + "," + std::to_string(column));
  }
  void error_mark(int row, int column) override {
    events.push_back("mark " + std::to_string(row) + "," + std::to_string(column));
  }
  std::vector<std::string> without_dots() const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e != ".") out.push_back(e);
    return out;
  }
};

// As the recalculation does it: a conditional, or the formula behind a "+".
double value_of(const CellSet& cells, const char* utf8, Recorder& r) {
  std::string f = cp437(utf8);
  return f[0] == '[' ? evaluate_conditional(f, cells, r) : evaluate("+" + f, cells, r);
}

struct ValueCase {
  const char* formula;
  double value;
};

void expect_values(const CellSet& cells, const std::vector<ValueCase>& cases) {
  for (const ValueCase& c : cases) {
    // A new recorder for each case ties a report to the formula that caused it. A correct value
    // that came with a report fails as well.
    Recorder r;
    EXPECT_DOUBLE_EQ(value_of(cells, c.formula, r), c.value) << c.formula;
    EXPECT_TRUE(r.events.empty()) << c.formula;
  }
}

TEST(Evaluate, StrictlyFromLeftToRight) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "2");
  put_number(cells, 2, 1, "3");
  put_number(cells, 3, 1, "4");
  put_number(cells, 1, 2, "-1.25");
  // An operator works on the result so far: 10 - 2 * 3 is 8 * 3 = 24, and 2 ^ 3 ^ 2 is 8 ^ 2 = 64,
  // not 2 ^ 9 = 512.
  expect_values(cells, {
                           {"(1,1)+(2,1)*#2#", 10},  // no precedence of "*"
                           {"#10#-#2#*#3#", 24},
                           {"(1,1)+(2,1)-(3,1)", 1},
                           {"#2#^#3#^#2#", 64},
                           {"(1,1)/#4#", 0.5},
                           {"(1,2)*#-2#", 2.5},
                           {"#√16#+(√3,1)", 6},
                           {"#1.5#", 1.5},
                           {"#-3#-#-3#", 0},
                           {"(5,5)+#1#", 1},  // an empty cell
                       });
}

TEST(Evaluate, ACellGivesTheNumberItsDisplayTextShows) {
  CellSet cells = new_sheet();
  put_text(cells, 1, 1, "Umsatz");
  put_text(cells, 2, 1, "A12 Stück");  // read from the second character on
  // The first character is the place for a mark and is passed over, which is also why "A12" above
  // reads as 12.
  cells.at(3, 1).display = cp437("≈      4.56");
  put_formula(cells, 4, 1, "#5#");  // not calculated yet: dots
  cells.at(5, 1).display = cp437("│      7.00");
  put_number(cells, 6, 1, "1.236");  // only as precise as it is shown
  expect_values(cells, {
                           {"(1,1)", 0},
                           {"(2,1)", 12},
                           {"(3,1)", 4.56},
                           {"(4,1)", 0},
                           {"(5,1)", 7},
                           {"(6,1)*#100#", 124},
                       });
}

TEST(Evaluate, CellsOutsideTheGridReadZero) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "5");
  put_number(cells, 99, 26, "8");  // column 26 exists, though it is never used
  // An address that names no cell counts as 0 and the evaluation goes on; the added 1 shows that
  // the rest of the formula was still worked out.
  expect_values(cells, {
                           {"(100,1)+#1#", 1},
                           {"(0,1)+#1#", 1},
                           {"(-1,1)+#1#", 1},
                           {"(1,27)+#1#", 1},
                           {"(1,0)+#1#", 1},
                           {"(99999999999999999999,1)+#1#", 1},
                           {"(1)+#1#", 1},
                           {"(FEHLER)+#1#", 1},
                           {"(99,26)", 8},
                       });
}

TEST(EvaluateReferenceValue, ReadsRowAndColumnRounded) {
  CellSet cells = new_sheet();
  put_number(cells, 2, 1, "3");
  put_number(cells, 3, 1, "4");
  put_number(cells, 2, 2, "6");
  // Rows and columns are rounded: 2.4 reads row 2, 2.5 row 3, and column 1.6 is column 2. A
  // missing closing bracket or a third number does no harm, but without a row or a column the
  // value is 0.
  struct Case {
    const char* reference;
    double value;
  } cases[] = {
      {"(2,1)", 3}, {"(2,1", 3},   {"( 2, 1)", 3}, {"(2.4,1)", 3}, {"(2.5,1)", 4},
      {"(2,1.6)", 6}, {"(2,2,1)", 6}, {"(2)", 0},     {"", 0},        {"(,1)", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(reference_value(c.reference, cells), c.value) << c.reference;
}

TEST(Evaluate, RangesSkipLeadingTextsAndFoldWithTheirOperator) {
  CellSet cells = new_sheet();
  // Column 3: a heading and an empty cell, then 1 to 8.
  put_text(cells, 1, 3, "Monat");
  // Rows 3 to 10 get 1 to 8, so the sum is 36, the product 40320, and 1 less all the others is 1 -
  // 35.
  for (int r = 3; r <= 10; ++r) put_number(cells, r, 3, std::to_string(r - 2).c_str());
  // Row 12: a heading, then 2, 3, 2, a text, 5.
  put_text(cells, 12, 1, "Summe");
  put_number(cells, 12, 2, "2");
  put_number(cells, 12, 3, "3");
  put_number(cells, 12, 4, "2");
  put_text(cells, 12, 5, "x");
  put_number(cells, 12, 6, "5");
  // A range folds from left to right as a formula does: 2 / 3 / 2 is a third, 2 ^ 3 ^ 2 is 64.
  // Texts before the first number are skipped, or each product would start with 0; behind it they
  // count as 0, so 2 * 3 * 2 * 0 * 5 is 0. A range without any number drops out and leaves the
  // other terms alone.
  expect_values(cells, {
                           {"(1,3+10,3)", 36},
                           {"(1,3*10,3)", 40320},  // from the value of row 3 on
                           {"(1,3-10,3)", 1 - 35},
                           {"(1,3/4,3)", 0.5},
                           {"(12,1+12,4)", 7},
                           {"(12,1-12,4)", -3},
                           {"(12,1*12,4)", 12},
                           {"(12,1/12,4)", 1.0 / 3},
                           {"(12,1^12,4)", 64},
                           {"(12,2+12,6)", 12},  // a text after the first number counts as 0
                           {"(12,2*12,6)", 0},
                           {"(12,1+12,4)*#2#", 14},
                           {"(1,3*10,3)+#1#", 40321},
                           {"(20,1+20,7)", 0},  // nothing but texts: the range contributes nothing
                           {"(20,1*20,7)+#5#", 5},
                           {"(1,3+2,3)+#5#", 5},
                           {"(3,3+1,3)+#5#", 5},   // backwards: no cells
                           {"(90,3+120,3)", 0},    // beyond the grid: zeros
                           {"(3,3+150,3)", 36 + 3},  // with the 3 of row 12
                           {"(-5,3+5,3)", 6},
                           {"(12,2+12,40)", 12},
                           {"(1,3x10,3)+#1#", 1},  // no operator: not a range
                       });
}

TEST(Evaluate, FarOffRangesAreCutButKeepTheirMeaning) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "6");
  // All outside: one cell of 0 and a run of them differ for "/" and "^".
  Recorder r;
  EXPECT_DOUBLE_EQ(value_of(cells, "(200,1^200,1)", r), 0);  // one cell: 0
  EXPECT_DOUBLE_EQ(value_of(cells, "(200,1^300,1)", r), 1);  // 0^0^0… = 1
  EXPECT_TRUE(std::isnan(value_of(cells, "(-900,1/-100,1)", r)));  // 0/0
  EXPECT_DOUBLE_EQ(value_of(cells, "(-100,1^-900,1)+#2#", r), 2);  // backwards again: nothing
  // Cells above the grid are zeros and not skipped like leading texts: the fold starts at 0 and
  // subtracts the 6 of row 1. Starting at the 6 itself would give 6.
  EXPECT_DOUBLE_EQ(value_of(cells, "(-1000000,1-1000000,1)", r), -6);
}

TEST(Evaluate, ConditionalsWithEveryComparisonSpelling) {
  struct Case {
    const char* cmp;
    bool less, equal, greater;
  } cases[] = {
      {">", false, false, true},  {"<", true, false, false},  {"=", false, true, false},
      {"><", true, false, true},  {"<>", true, false, true},  {">=", false, true, true},
      {"=>", false, true, true},  {"<=", true, true, false},  {"=<", true, true, false},
  };
  CellSet cells = new_sheet();
  for (const Case& c : cases) {
    // One pair below, one equal and one above, so the nine spellings make 27 formulas.
    const struct {
      const char* a;
      const char* b;
      bool holds;
    } operands[] = {{"1", "2", c.less}, {"2", "2", c.equal}, {"3", "2", c.greater}};
    for (const auto& o : operands) {
      // Builds for example [#1#]>=[#2#]#7#;#9#, which gives 9 because the comparison fails.
      std::string f = std::string("[#") + o.a + "#]" + c.cmp + "[#" + o.b + "#]#7#;#9#";
      Recorder r;
      EXPECT_DOUBLE_EQ(evaluate_conditional(f, cells, r), o.holds ? 7 : 9) << f;
    }
  }
}

TEST(Evaluate, ConditionalForms) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "2");
  put_number(cells, 1, 2, "3");
  put_number(cells, 2, 2, "2");
  put_number(cells, 5, 1, "-1");
  put_number(cells, 12, 2, "4");
  put_number(cells, 12, 3, "3");
  // Both parts are whole expressions: #3#+#4# up to the semicolon gives 7, #3#*#4# behind it gives
  // 12. A failed comparison without an else part gives 0. Brackets take sums and ranges too: 4 + 3
  // = 7 is above 6.
  expect_values(cells, {
                           {"[(1,1)]>[#0#](1,1)", 2},
                           {"[(5,1)]>[#0#](5,1)", 0},  // no else part
                           {"[(6,1)]>[#0#](6,1);#0#", 0},
                           {"[(1,1)]=[(1,2)]#1#;#0#", 0},
                           {"[(1,1)]=[(2,2)]#1#;#0#", 1},
                           {"[#2#]>[#1#]#3#+#4#;#0#", 7},
                           {"[#1#]>[#2#]#5#;#3#*#4#", 12},
                           {"[(1,1)+#1#]=[(1,2)]#1#", 1},
                           {"[(12,2+12,3)]>[#6#]#1#;#0#", 1},
                       });
}

TEST(Evaluate, ARootOfANegativeCellIsReportedAndCountsZero) {
  CellSet cells = new_sheet();
  put_number(cells, 2, 1, "-4");
  put_number(cells, 3, 2, "-0.5");
  struct Case {
    const char* formula;
    double value;
    std::vector<std::string> reports;
  } cases[] = {
      {"(√2,1)", 0, {"root -4 in 2,1"}},
      {"(√2,1)+#3#", 3, {"root -4 in 2,1"}},  // the evaluation goes on
      {"#1#+(√3,2)-(√2,1)", 1, {"root -0.5 in 3,2", "root -4 in 2,1"}},
      {"[(√2,1)]=[#0#]#5#;#6#", 5, {"root -4 in 2,1"}},
      {"(2,1)", -4, {}},
  };
  // Reports have to come in the order the formula is read, with the value the cell shows. The root
  // itself counts 0, so #1#+(√3,2)-(√2,1) is 1 + 0 - 0.
  for (const Case& c : cases) {
    Recorder r;
    EXPECT_DOUBLE_EQ(value_of(cells, c.formula, r), c.value) << c.formula;
    EXPECT_EQ(r.events, c.reports) << c.formula;
  }
}

TEST(Evaluate, ArithmeticFaultsEndInAValueThatIsNotFinite) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "5");
  // A fault has to last to the end of the formula. Plain arithmetic would lose it in #1#/#0#^#0#,
  // since infinity to the power 0 is 1, and in the first conditional, where infinity > 0 would
  // simply choose the 1. A root of a negative constant belongs here too, unlike the root of a
  // negative cell, which counts 0.
  for (const char* f : {"#1#/#0#", "(1,1)/(2,2)", "#0#/#0#", "#-8#^#0.5#", "#10#^#400#", "#1#/#0#^#0#", "#1#/#0#*#0#",
                        "(1,1/1,2)", "[#1#/#0#]>[#0#]#1#;#2#", "[#1#]>[#0#]#1#/#0#", "#√-4#"}) {
    Recorder r;
    EXPECT_FALSE(std::isfinite(value_of(cells, f, r))) << f;
  }
}

TEST(Evaluate, AnyTextIsEvaluatedSafely) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "-2");
  put_number(cells, 1, 2, "3");
  const std::string alphabet = cp437("0123456789,.+-/*^√#()[]><=;F");
  // The seed is fixed and the C++ standard lays down what mt19937 yields, so a failing text comes
  // up again in the next run.
  std::mt19937 random(4242);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    int length = static_cast<int>(random() % 40);
    for (int k = 0; k < length; ++k) text.push_back(alphabet[random() % alphabet.size()]);
    Recorder r;
    evaluate(text, cells, r);
    evaluate_conditional(text, cells, r);
    // Cell (1,1) is the only negative one, so its root is the one report allowed; the root of a
    // negative constant must not report anything.
    for (const std::string& e : r.events) ASSERT_EQ(e, "root -2 in 1,1") << text;
  }
}

TEST(EvaluateDecimalText, ShortestFormThatReadsBack) {
  EXPECT_EQ(decimal_text(-4), "-4");
  EXPECT_EQ(decimal_text(0.1), "0.1");
  EXPECT_EQ(decimal_text(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(decimal_text(1e20), "100000000000000000000");
  // Infinity has no decimal form and gives an empty text.
  EXPECT_EQ(decimal_text(INFINITY), "");
  // Takes in the smallest positive double and the most negative finite one; reading the text back
  // must give exactly the same value.
  for (double v : {5e-324, -1.7976931348623157e308, 123.456, 1e-7})
    EXPECT_EQ(read_number(decimal_text(v)), v) << v;
}

// ---- the recalculation pass ----

std::string shown(const CellSet& cells, int r, int c) { return cp437_to_utf8(cells.at(r, c).display); }

TEST(RecalculateCells, ASheetWithoutFormulasOnlyCountsItsRows) {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "4");
  put_text(cells, 2, 1, "Text");
  cells.at(3, 1).formula.clear();  // not a formula either
  CellSet before = cells;
  Recorder r;
  RecalcResult result = recalculate_cells(cells, r);
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(cells, before);
  // 99 rows with a dot for every third one, even though nothing was calculated.
  EXPECT_EQ(r.events, std::vector<std::string>(33, "."));
}

TEST(RecalculateCells, OnePassInReadingOrder) {
  // The example of the two passes: (1,1) reads (2,1) as it was before.
  CellSet cells = new_sheet();
  put_formula(cells, 1, 1, "(2,1)*#2#");
  put_formula(cells, 2, 1, "(3,1)+#1#");
  put_number(cells, 3, 1, "4");
  Recorder r;
  // (1,1) finds dots in (2,1) and becomes 0 * 2; after that (2,1) becomes 4 + 1 = 5.
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 1, 1), "       0.00");
  EXPECT_EQ(shown(cells, 2, 1), "       5.00");
  put_number(cells, 3, 1, "5");
  // (1,1) doubles the 5 left by the pass before, and then (2,1) becomes 6. It takes one more pass
  // to bring (1,1) to 12.
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 1, 1), "      10.00");
  EXPECT_EQ(shown(cells, 2, 1), "       6.00");
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 1, 1), "      12.00");
  // Within a row from left to right.
  put_formula(cells, 5, 1, "#5#");
  put_formula(cells, 5, 2, "(5,1)+#1#");
  // (6,2) still shows dots when this cell is calculated, so the result is 0 + 1. (5,2) stands to
  // the right of its source and already sees the new 5.
  put_formula(cells, 6, 1, "(6,2)+#1#");
  put_formula(cells, 6, 2, "#5#");
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 5, 2), "       6.00");
  EXPECT_EQ(shown(cells, 6, 1), "       1.00");
  EXPECT_TRUE(r.without_dots().empty());
}

TEST(RecalculateCells, ResultsAreFormattedIntoTheirCells) {
  CellSet cells = new_sheet();
  cells.columns[2].decimals = 0;
  cells.columns[3] = {5, 1, 25};
  put_formula(cells, 1, 1, "#1#/#3#");
  put_formula(cells, 2, 1, "(1,1)*#3#");  // computes with the shown 0.33
  put_formula(cells, 3, 1, "#99999999#*#100#");
  // The mark in the first character is not part of the number and has to survive the new result.
  cells.at(4, 1) = {cp437("│.........."), "#7#"};
  put_formula(cells, 5, 1, "#1#/#0#");
  put_formula(cells, 6, 1, "(5,1)+#1#");  // reads the 0 behind the "≈"
  put_formula(cells, 7, 1, "#-8#^#0.5#");
  put_formula(cells, 1, 2, "#2.5#");
  put_formula(cells, 1, 3, "#-12.34#");
  Recorder r;
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 1, 1), "       0.33");
  EXPECT_EQ(shown(cells, 2, 1), "       0.99");
  // 9999999900.00 has 13 characters; the cell keeps the last ten behind the "≈".
  EXPECT_EQ(shown(cells, 3, 1), "≈9999900.00");
  EXPECT_EQ(shown(cells, 4, 1), "│      7.00");
  EXPECT_EQ(shown(cells, 5, 1), "≈      0.00");
  EXPECT_EQ(shown(cells, 6, 1), "       1.00");
  EXPECT_EQ(shown(cells, 7, 1), "≈      0.00");
  EXPECT_EQ(shown(cells, 1, 2), "          3");
  // -12.3 is 5 characters long, but the first place is reserved for a mark. Four are left, so the
  // sign gives way to "≈" and the cell counts as an overflow.
  EXPECT_EQ(shown(cells, 1, 3), "≈12.3");
  // The reports follow the pass row by row, so column 3 of row 1 comes before column 1 of row 3.
  // Results that are not finite, in rows 5 and 7, are reported as overflows as well and show 0.00
  // behind the mark.
  EXPECT_EQ(r.without_dots(),
            (std::vector<std::string>{"overflow 1,3", "overflow 3,1", "overflow 5,1", "overflow 7,1"}));
}

TEST(RecalculateCells, StopsAtTheFirstErrorMark) {
  CellSet cells = new_sheet();
  for (int row = 1; row <= 8; ++row) put_formula(cells, row, 1, ("#" + std::to_string(row) + "#").c_str());
  put_formula(cells, 5, 2, "(5,1)+#1#");
  // Replaces the entry directly, so the cell keeps the dots that put_formula gave it.
  cells.at(5, 2).formula = "(FEHLER)+#1#";
  put_formula(cells, 5, 3, "#1#");
  Recorder r;
  RecalcResult result = recalculate_cells(cells, r);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.row, 5);
  EXPECT_EQ(result.column, 2);
  // The single dot belongs to row 3; the pass ends in row 5, before row 6 could give another.
  EXPECT_EQ(r.events, (std::vector<std::string>{".", "mark 5,2"}));
  EXPECT_EQ(shown(cells, 4, 1), "       4.00");
  EXPECT_EQ(shown(cells, 5, 1), "       5.00");  // before the mark in its row
  EXPECT_EQ(shown(cells, 5, 3), " ..........");
  EXPECT_EQ(shown(cells, 6, 1), " ..........");
  // The error mark anywhere in the entry, as the column adjustment writes it.
  cells.at(5, 2).formula = "(5,1)+(5,FEHLER)";
  EXPECT_TRUE(recalculate_cells(cells, r).stopped);
}

TEST(RecalculateCells, OnlyTheUsedColumns) {
  CellSet cells = new_sheet();
  // The used columns end at the first one without a width, so 6 and 7 are left out although they
  // still have theirs.
  cells.columns[5] = {};
  put_formula(cells, 1, 4, "#1#");
  cells.at(1, 6) = {" ..........", "#1#"};  // behind the first unused column
  Recorder r;
  recalculate_cells(cells, r);
  EXPECT_EQ(shown(cells, 1, 4), "       1.00");
  EXPECT_EQ(shown(cells, 1, 6), " ..........");
}

}  // namespace
