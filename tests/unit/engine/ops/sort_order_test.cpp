/*
 * Checks the order in which a sort leaves its rows and what becomes of the cells and formulas.
 * shell_sort_order gives the old positions in their new order; sort_rows moves the cells and
 * reports the old rows, or the first invalid date. When old_rows is filled, sort_adjustment can
 * then redirect the references, so it has to run after the sort and with that sort's list. The
 * helpers cell and shown translate between short test words and stored cells.
 */
#include "engine/ops/sort_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

constexpr int kWidth = 11;

// The first `used` columns get a width, while blank cells are laid over the whole sheet. A table
// sort on this sheet therefore has cells beyond its used columns that must stay.
CellSet sheet(int used) {
  CellSet cells;
  for (int c = 1; c <= used; ++c) cells.columns[c] = {kWidth, 2, 3 + kWidth * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) cells.at(r, c) = {std::string(kWidth, ' '), kTextTag};
  return cells;
}

// "#7" a typed number, "" an empty cell, anything else a text.
Cell cell(const std::string& what) {
  // "#7" becomes a right-aligned 7.00 with the value tag, which shown turns back into "#7.00";
  // this is why the expected lists carry decimals that the input lacks.
  if (!what.empty() && what[0] == '#')
    return {format_number(what.substr(1), 2, kWidth, std::string(kWidth, ' ')).display, kValueTag};
  // Converting before the resize makes the width count characters: "Übel" has 5 bytes in UTF-8 but
  // 4 here. An empty word becomes 11 blanks, the same as an untouched cell.
  std::string text = cp437(what);
  text.resize(kWidth, ' ');
  return {text, kTextTag};
}

// A blank text finds no last character; npos + 1 wraps to 0 and the result is "". A number needs
// at least one character that is not blank, or substr throws.
std::string shown(const Cell& c) {
  std::string s = cp437_to_utf8(c.display);
  if (c.formula == kValueTag) return "#" + s.substr(s.find_first_not_of(' '));
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(ShellSort, EqualKeysEndInTheOrderTheGapsLeave) {
  // The gap of 2 carries the 0 past the first 1 only: the two 1s change places.
  EXPECT_EQ(shell_sort_order({1, 1, 0, 2}), (std::vector<int>{2, 1, 0, 3}));
  // Gap 2 swaps 7 and 3, giving 3 0 7 0 from positions 2 1 0 3. Gap 1 then carries the first 0
  // past the 3 and the last 0 past the 7 and the 3, but not past the equal 0: 1 3 2 0.
  EXPECT_EQ(shell_sort_order({7, 0, 3, 0}), (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(shell_sort_order({5, 4, 3, 2, 1}), (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(shell_sort_order(std::vector<double>{}), std::vector<int>{});
  EXPECT_EQ(shell_sort_order({std::string("b"), std::string("a")}), (std::vector<int>{1, 0}));
}

struct SortCase {
  const char* name;
  SortScope scope;
  SortOrder order;
  std::vector<std::string> column;  // the key column (column 1) from row 2 on
  std::vector<std::string> after;
  // Element i is the row from which row 2 + i got its key.
  std::vector<int> old_rows;        // empty: no reference follows
};

TEST(SortRows, EachKeyKindOrdersItsColumn) {
  using enum SortScope;
  using enum SortOrder;
  // The first case has the keys 7 0 3 0, the same as in the shell sort test above. Its order 1 3 2
  // 0, counted from row 2, gives the old rows 3 5 4 2, so the text comes before the empty cell.
  const std::vector<SortCase> cases = {
      {"numbers: a text and an empty cell count as 0", column, numbers,
       {"#7", "Text", "#3", ""}, {"Text", "", "#3.00", "#7.00"}, {3, 5, 4, 2}},
      {"numbers by rows: a text gives what it shows from position 2", table, numbers,
       {"x12", "#5", "Text"}, {"Text", "#5.00", "x12"}, {4, 3, 2}},
      {"numbers in one column: the same text counts as 0", column, numbers,
       {"x12", "#5", "Text"}, {"x12", "Text", "#5.00"}, {2, 4, 3}},
      {"text by character code", column, text, {"Birne", "apfel", "Apfel"}, {"Apfel", "Birne", "apfel"}, {}},
      {"text by rows", table, text, {"Birne", "apfel", "Apfel"}, {"Apfel", "Birne", "apfel"}, {4, 2, 3}},
      {"text: umlauts after z", column, text, {"Übel", "zart", "Zahl"}, {"Zahl", "zart", "Übel"}, {}},
      {"dates", column, date, {"15.06.93", "31.12.92", "1.1.1993"}, {"31.12.92", "1.1.1993", "15.06.93"}, {}},
      {"dates by rows", table, date, {"15.06.93", "31.12.92", "1.1.1993"}, {"31.12.92", "1.1.1993", "15.06.93"},
       {3, 4, 2}},
  };
  for (const SortCase& c : cases) {
    CellSet cells = sheet(3);
    for (size_t i = 0; i < c.column.size(); ++i) {
      cells.at(static_cast<int>(i) + 2, 1) = cell(c.column[i]);
      cells.at(static_cast<int>(i) + 2, 2) = cell("Zeile " + std::to_string(i + 2));
    }
    const int last = static_cast<int>(c.column.size()) + 1;
    SortOutcome out = sort_rows(cells, c.scope, c.order, 1, 2, last);
    EXPECT_EQ(out.invalid_row, 0) << c.name;
    std::vector<std::string> after;
    for (int r = 2; r <= last; ++r) after.push_back(shown(cells.at(r, 1)));
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(out.old_rows, c.old_rows) << c.name;
    // The rows travel with their key, or stay where they are.
    for (int r = 2; r <= last; ++r) {
      // Column 2 holds each row's original number. A table sort must bring that label along with
      // the key, while a column sort must leave it in place.
      int from = c.scope == SortScope::table ? out.old_rows[static_cast<size_t>(r - 2)] : r;
      EXPECT_EQ(shown(cells.at(r, 2)), "Zeile " + std::to_string(from)) << c.name << " row " << r;
    }
  }
}

TEST(SortRows, EqualKeysTakeTheirRowsWithThemInTheShellSortsOrder) {
  CellSet cells = sheet(2);
  const char* rows[][2] = {{"#1", "erste"}, {"#1", "zweite"}, {"#0", "null"}, {"#2", "zwei"}};
  for (int i = 0; i < 4; ++i) {
    cells.at(10 + i, 1) = cell(rows[i][0]);
    cells.at(10 + i, 2) = cell(rows[i][1]);
  }
  // The keys 1 1 0 2 give the order 2 1 0 3, hence the old rows 12 11 10 13: "zweite" ends up
  // before "erste" although both keys are 1.
  SortOutcome out = sort_rows(cells, SortScope::table, SortOrder::numbers, 1, 10, 13);
  EXPECT_EQ(out.old_rows, (std::vector<int>{12, 11, 10, 13}));
  std::vector<std::string> names;
  for (int r = 10; r <= 13; ++r) names.push_back(shown(cells.at(r, 2)));
  EXPECT_EQ(names, (std::vector<std::string>{"null", "zweite", "erste", "zwei"}));
}

TEST(SortRows, FormulasTravelWithTheirCellsAndTheOrderListRedirectsReferences) {
  // The check users make: a formula below the table that named the row of
  // the largest value names row b afterwards.
  CellSet cells = sheet(3);
  const char* values[] = {"#40", "#10", "#30", "#20"};
  for (int i = 0; i < 4; ++i) cells.at(2 + i, 1) = cell(values[i]);
  cells.at(3, 3) = {" ..........", "(3,1)*#2#"};
  cells.at(20, 2) = {" ..........", "(2,1)+(4,1)"};
  SortOutcome out = sort_rows(cells, SortScope::table, SortOrder::numbers, 1, 2, 5);
  // Read as "row 2 came from row 3, row 3 from row 5". The 40 went from row 2 to row 5, and the 30
  // stayed in row 4.
  ASSERT_EQ(out.old_rows, (std::vector<int>{3, 5, 4, 2}));
  EXPECT_EQ(cells.at(2, 3).formula, "(3,1)*#2#");  // moved with its row, not yet redirected
  // Redirecting works on the sorted sheet: (2,1) becomes (5,1), (4,1) stays, and the formula that
  // moved from row 3 to row 2 again names its own row.
  sort_adjustment(cells, 1, 3, 2, 5, out.old_rows);
  EXPECT_EQ(cells.at(20, 2).formula, "(5,1)+(4,1)");
  EXPECT_EQ(cells.at(2, 3).formula, "(2,1)*#2#");
  EXPECT_EQ(shown(cells.at(5, 1)), "#40.00");
}

TEST(SortRows, AColumnSortKeepsTheOtherColumnsAndATextSortItsFormulas) {
  CellSet cells = sheet(2);
  cells.at(1, 1) = {"       2.00", "(9,9)"};
  cells.at(2, 1) = cell("#1");
  cells.at(1, 2) = cell("bleibt");
  SortOutcome out = sort_rows(cells, SortScope::column, SortOrder::text, 1, 1, 2);
  // An empty list means that no reference is to be redirected, so (9,9) arrives in row 2
  // unchanged.
  EXPECT_TRUE(out.old_rows.empty());
  // "       1.00" < "       2.00": the formula goes to row 2 with its display.
  EXPECT_EQ(cells.at(2, 1).formula, "(9,9)");
  EXPECT_EQ(cells.at(1, 1).formula, kValueTag);
  EXPECT_EQ(shown(cells.at(1, 2)), "bleibt");
}

// A text may hold "±" (code 241): it must not split a cell's two texts.
TEST(SortRows, AColumnSortByNumbersKeepsEachCellsTwoTextsTogether) {
  CellSet cells = sheet(1);
  cells.at(1, 1) = cell("#5");
  cells.at(2, 1) = cell("a ± b");
  cells.at(3, 1) = {"       1.00", "(1,1)-#4#"};
  SortOutcome out = sort_rows(cells, SortScope::column, SortOrder::numbers, 1, 1, 3);
  // The keys are 5, 0 for the text and 1 for what the formula shows, so rows 2, 3 and 1 follow
  // each other.
  EXPECT_EQ(out.old_rows, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(cells.at(1, 1), cell("a ± b"));
  EXPECT_EQ(cells.at(2, 1), (Cell{"       1.00", "(1,1)-#4#"}));
  EXPECT_EQ(cells.at(3, 1), cell("#5"));
}

TEST(SortRows, OneInvalidDateSortsNothing) {
  for (SortScope scope : {SortScope::column, SortScope::table}) {
    CellSet cells = sheet(2);
    cells.at(3, 1) = cell("31.12.92");
    cells.at(4, 1) = cell("  29.2.1993");
    cells.at(5, 1) = cell("1.1.1993");
    cells.at(6, 1) = cell("");
    cells.at(4, 2) = cell("Notiz");
    CellSet before = cells;
    SortOutcome out = sort_rows(cells, scope, SortOrder::date, 1, 3, 6);
    // 1993 is no leap year, so row 4 has no date key. The blank cell in row 6 has none either, but
    // the outcome names the first such row, with its text trimmed.
    EXPECT_EQ(out.invalid_row, 4);
    EXPECT_EQ(out.invalid_text, "29.2.1993");
    EXPECT_TRUE(out.old_rows.empty());
    EXPECT_EQ(cells, before);
  }
}

TEST(SortRows, CellsBeyondTheUsedColumnsAndOutsideTheRowsStay) {
  CellSet cells = sheet(2);
  // Rows 1 to 4 hold 4, 3, 2, 1. Sorting rows 2 to 3 swaps the 3 and the 2, and the 4 and the 1
  // outside must not take part.
  for (int r = 1; r <= 4; ++r) cells.at(r, 1) = cell("#" + std::to_string(5 - r));
  cells.at(2, 3) = cell("hidden");  // column 3 is not used
  CellSet before = cells;
  sort_rows(cells, SortScope::table, SortOrder::numbers, 1, 2, 3);
  EXPECT_EQ(cells.at(1, 1), before.at(1, 1));
  EXPECT_EQ(cells.at(4, 1), before.at(4, 1));
  EXPECT_EQ(cells.at(2, 1), before.at(3, 1));
  EXPECT_EQ(cells.at(2, 3), before.at(2, 3));
}

}  // namespace
