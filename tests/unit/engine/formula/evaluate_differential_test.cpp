// The evaluator that reads a formula once into terms, and the recalculation
// that caches cell values, against the evaluator that works on the text
// itself (tests/oracle): the same bits and the same reports on random
// formulas, well-formed and mangled, and on random sheets.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "engine/formula/kept_formulas.h"
#include "engine/formula/recalculate.h"
#include "formula_oracle.h"
#include "random_choice.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

// Keeps the reports in the order they arrive, so a missing, extra or misplaced one shows as a
// difference. The value of a root is kept as its bits, so that it is compared as exactly as the
// results are.
struct Recorder : RecalcReporter {
  std::vector<std::string> events;
  void root_of_negative(double value, int row, int column) override {
    events.push_back("root " + std::to_string(std::bit_cast<uint64_t>(value)) + " " + std::to_string(row) + "," +
                     std::to_string(column));
  }
  void progress_dot() override { events.push_back("."); }
  void overflow(int row, int column) override {
    events.push_back("overflow " + std::to_string(row) + "," + std::to_string(column));
  }
  void error_mark(int row, int column) override {
    events.push_back("mark " + std::to_string(row) + "," + std::to_string(column));
  }
};

// Display texts no formula check ever saw, next to ordinary ones.
const char* const kDisplays[] = {
    "      12.00", "      -0.50", "          0", " 99999999999", "\xF7     99.00", "\xB3      7.00", "-1", "", " ", "x",
    " 1e308",      " .5",         " -.",         " +-3",         " 4.",          " 123456789012345678901234567890",
    " ..........", "\xBA   -16.25", "  0.000001", " -0",
};

CellSet random_sheet(Random& rnd, int used) {
  CellSet cells;
  // Widths run from 3 to 17 and decimals from 0 to 3. The displays below are picked without regard
  // to them.
  for (int c = 1; c <= used; ++c) cells.columns[c] = {3 + rnd.below(15), rnd.below(4), 3 + 3 * (c - 1)};
  // Fills the whole grid and not just the used columns, because a formula can refer to a cell
  // behind them.
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      bool text = rnd.one_in(6);
      cells.at(r, c) = {rnd.pick(kDisplays), text ? kTextTag : kValueTag};
    }
  return cells;
}

std::string number(Random& rnd) {
  // Lies on both sides of the grid's edges (26 and 27, 99 and 100, 0 and 1) and has fractions that
  // must be rounded to a row or column. The same numbers serve as constants.
  static const char* const kNumbers[] = {"1", "2", "3", "7", "12", "25", "26", "27", "99", "100", "0", "-1",
                                         "1.5", "2.6", " 3", "123456", "00", "5.", ".5"};
  return rnd.pick(kNumbers);
}

std::string term(Random& rnd) {
  switch (rnd.below(5)) {
    case 0: return "(" + number(rnd) + "," + number(rnd) + ")";
    case 1: return "(\xFB" + number(rnd) + "," + number(rnd) + ")";
    case 2: return "#" + number(rnd) + "#";
    case 3: return "#\xFB" + number(rnd) + "#";
    default: {
      static const char* const kOps[] = {"+", "-", "*", "/", "^"};
      std::string r = number(rnd), c = number(rnd);
      bool column = rnd.one_in(2);
      // A range stays in one column or one row: with r = 2, c = 3, "+" and 7 it is (2,3+7,3) or
      // (2,3+2,7). The second end may lie before the first, which makes the range run backwards.
      return "(" + r + "," + c + rnd.pick(kOps) + (column ? number(rnd) + "," + c : r + "," + number(rnd)) + ")";
    }
  }
}

std::string expression(Random& rnd) {
  static const char* const kOps[] = {"+", "-", "*", "/", "^"};
  std::string e = term(rnd);
  // Adds up to four terms to the first one.
  for (int n = rnd.below(5); n > 0; --n) e += rnd.pick(kOps) + term(rnd);
  return e;
}

// Well-formed pieces, then a few characters changed, dropped or added.
std::string formula(Random& rnd) {
  // The last spelling, "==", is not among the nine that evaluate_test.cpp lists; here it just has
  // to be treated alike by both evaluators.
  static const char* const kComparisons[] = {">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<", "=="};
  std::string f = rnd.one_in(3) ? "[" + expression(rnd) + "]" + rnd.pick(kComparisons) + "[" + expression(rnd) + "]" +
                                      expression(rnd) + (rnd.one_in(2) ? ";" + expression(rnd) : "")
                                : expression(rnd);
  static const std::string kAlphabet = "0123456789,.+-/*^\xFB#()[]><=; x";
  // Half of the formulas stay as built, the others get up to three changes. Dropping characters
  // can empty the text, and then there is no position left to choose, so the loop ends there.
  for (int n = rnd.one_in(2) ? 0 : rnd.below(4); n > 0 && !f.empty(); --n) {
    size_t at = static_cast<size_t>(rnd.below(static_cast<int>(f.size())));
    char c = kAlphabet[static_cast<size_t>(rnd.below(static_cast<int>(kAlphabet.size())))];
    switch (rnd.below(3)) {
      case 0: f[at] = c; break;
      case 1: f.erase(at, 1); break;
      default: f.insert(at, 1, c); break;
    }
  }
  return f;
}

// Comparing bits keeps 0 and -0 apart and lets a NaN equal the same NaN; == on doubles does
// neither.
uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }

TEST(EvaluateDifferential, SameBitsAndReportsAsReadingTheText) {
  Random rnd(20261225);
  for (int sheet = 0; sheet < 20; ++sheet) {
    CellSet cells = random_sheet(rnd, 7);
    for (int k = 0; k < 2000; ++k) {
      std::string f = formula(rnd);
      // One pair of recorders takes the reports of all three evaluations below, so the last
      // comparison covers them together. reference_value reports nothing.
      Recorder mine, theirs;
      // With the "+" in front, as a recalculation passes a formula, and then bare, where the text
      // begins with whatever the random formula begins with.
      ASSERT_EQ(bits(evaluate("+" + f, cells, mine)), bits(oracle::evaluate("+" + f, cells, theirs))) << f;
      ASSERT_EQ(bits(evaluate(f, cells, mine)), bits(oracle::evaluate(f, cells, theirs))) << f;
      ASSERT_EQ(bits(evaluate_conditional(f, cells, mine)), bits(oracle::evaluate_conditional(f, cells, theirs)))
          << f;
      ASSERT_EQ(bits(reference_value(f, cells)), bits(oracle::reference_value(f, cells))) << f;
      ASSERT_EQ(mine.events, theirs.events) << f;
    }
  }
}

// Results written early in the pass are read later in it: a cached value
// that outlived its display text would show here.
TEST(EvaluateDifferential, ARecalculationGivesTheSameSheetAndReports) {
  Random rnd(99);
  for (int round = 0; round < 30; ++round) {
    int used = 1 + rnd.below(25);
    CellSet cells = random_sheet(rnd, used);
    // About two in three of the used cells become formulas, with their displays turned to dots as
    // before a first calculation.
    for (int r = 1; r <= kLastRow; ++r)
      for (int c = 1; c <= used; ++c)
        if (rnd.below(3) != 0) cells.at(r, c) = {dotted_display(cells.at(r, c).display, 3), formula(rnd)};
    // In about one round in four an error mark stops the passes early, and both sides have to stop
    // with the same sheet.
    if (rnd.one_in(4)) cells.at(1 + rnd.below(kLastRow), 1 + rnd.below(used)).formula = "(FEHLER)";
    CellSet theirs = cells;
    // The second and third pass start from calculated results instead of the dots and random
    // displays of the first.
    for (int pass = 0; pass < 3; ++pass) {
      Recorder mine_events, their_events;
      RecalcResult mine_result = recalculate_cells(cells, mine_events);
      RecalcResult their_result = oracle::recalculate_cells(theirs, their_events);
      ASSERT_EQ(mine_result.stopped, their_result.stopped);
      ASSERT_EQ(mine_events.events, their_events.events);
      ASSERT_TRUE(cells == theirs) << "round " << round << ", pass " << pass;
    }
  }
}

// What a pass keeps of the formulas it read must never outlive their text:
// between passes cells change the way editing, copying and moving change
// them (a character replaced in place, a new formula, a tag, two cells
// swapped, an error mark), and one keeper serves two sheets in turn.
TEST(EvaluateDifferential, KeptFormulasFollowEveryChangeOfTheirText) {
  Random rnd(4242);
  for (int round = 0; round < 12; ++round) {
    const int used = 1 + rnd.below(12);
    std::array<CellSet, 2> sheets;
    for (CellSet& cells : sheets) {
      cells = random_sheet(rnd, used);
      for (int r = 1; r <= kLastRow; ++r)
        for (int c = 1; c <= used; ++c)
          if (rnd.below(3) != 0) cells.at(r, c) = {dotted_display(cells.at(r, c).display, 3), formula(rnd)};
    }
    std::array<CellSet, 2> theirs = sheets;
    // Lives through all 40 passes of a round and is handed to the passes over either sheet, so
    // what it kept from one pass can meet a changed text or the other sheet in the next.
    KeptFormulas kept;
    for (int pass = 0; pass < 40; ++pass) {
      const size_t which = static_cast<size_t>(rnd.below(2));
      CellSet& cells = sheets[which];
      for (int change = rnd.below(6); change > 0; --change) {
        Cell& cell = cells.at(1 + rnd.below(kLastRow), 1 + rnd.below(used));
        switch (rnd.below(5)) {
          case 0:
            // The new character leaves the length as it was, so the size of the text does not give
            // the change away. The cell may also hold a tag, which then turns into some other
            // text.
            if (!cell.formula.empty())
              cell.formula[static_cast<size_t>(rnd.below(static_cast<int>(cell.formula.size())))] =
                  "0123456789+-*/(),#"[rnd.below(18)];
            break;
          case 1: cell.formula = formula(rnd); break;
          case 2: cell.formula = rnd.one_in(2) ? kTextTag : kValueTag; break;
          // Both formulas stay unchanged as texts but now belong to other cells. The two picks may
          // also hit the same cell.
          case 3: std::swap(cell, cells.at(1 + rnd.below(kLastRow), 1 + rnd.below(used))); break;
          // Rare on purpose of the count: the mark remains until another change hits its cell, and
          // until then a pass over this sheet gets no further than that cell.
          default: if (rnd.one_in(4)) cell.formula = "(FEHLER)"; break;
        }
      }
      // The changes are made once and then copied, so both sides start from equal cells. The
      // keeper goes to one side only.
      theirs[which] = cells;
      Recorder mine_events, their_events;
      RecalcResult mine_result = recalculate_cells(cells, mine_events, &kept);
      RecalcResult their_result = oracle::recalculate_cells(theirs[which], their_events);
      ASSERT_EQ(mine_result.stopped, their_result.stopped);
      ASSERT_EQ(mine_events.events, their_events.events) << "round " << round << ", pass " << pass;
      ASSERT_TRUE(cells == theirs[which]) << "round " << round << ", pass " << pass;
    }
  }
}

TEST(EvaluateDifferential, NumbersReadInPlaceAsFromACopy) {
  Random rnd(7);
  static const std::string kCharacters = "0123456789 .+-e#x";
  for (int k = 0; k < 100000; ++k) {
    std::string text;
    for (int n = rnd.below(12); n > 0; --n) text += kCharacters[static_cast<size_t>(rnd.below(17))];
    // 300 to 399 nines reach past the largest double, about 1.8e308. The zeros added by the next
    // line reach below the smallest one, about 4.9e-324, so reading is compared at both ends of
    // the range.
    if (rnd.one_in(50)) text += std::string(static_cast<size_t>(300 + rnd.below(100)), '9');
    if (rnd.one_in(50)) text = "0." + std::string(static_cast<size_t>(300 + rnd.below(100)), '0') + text;
    ASSERT_EQ(bits(read_number(text)), bits(oracle::read_number(text))) << text;
  }
}

}  // namespace
