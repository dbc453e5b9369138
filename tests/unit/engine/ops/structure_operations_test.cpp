// The structure operations, each one engine call: the cells move and every
// formula that names them follows.
#include "engine/ops/structure_operations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

// Four used columns; column 3 is narrow, as after the width editor.
CellSet sheet() {
  CellSet cells;
  const int widths[] = {11, 11, 5, 11};
  int start = 3;
  for (int c = 1; c <= 4; ++c) {
    // Each column starts where the one before it ends: 3, 14, 25 and 30.
    cells.columns[c] = {widths[c - 1], 2, start};
    start += widths[c - 1];
  }
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c)
      cells.at(r, c) = {std::string(static_cast<size_t>(cells.columns[c].width), ' '), kTextTag};
  return cells;
}

// What a cell holds in the words of the tests: "#12.5" a typed number,
// "=(5,2)" a formula not yet calculated, "" empty, anything else a text.
Cell make(const CellSet& cells, int column, const std::string& what) {
  // The width is that of the column the cell is meant for, so a cell expected after a move has to
  // be made with its new column: "drei" has 11 characters in column 2 and 5 in column 3.
  const int w = cells.columns[column].width;
  const std::string blank(static_cast<size_t>(w), ' ');
  if (what.rfind("#", 0) == 0) return {format_number(what.substr(1), 2, w, blank).display, kValueTag};
  // A formula without a result shows one blank and then dots, four of them in the narrow column.
  // The leading "=" belongs to the test notation and is not stored.
  if (what.rfind("=", 0) == 0) return {" " + std::string(static_cast<size_t>(w - 1), '.'), cp437(what.substr(1))};
  std::string text = cp437(what);
  // The resize both pads and cuts, so "ein langer Text" becomes "ein l" in column 3.
  text.resize(static_cast<size_t>(w), ' ');
  return {text, kTextTag};
}

struct Place {
  int row, column;
  const char* what;
};

struct MoveCase {
  const char* name;
  std::vector<Place> before;
  // Wrapping each operation in a function lets moves, swaps and copies with different parameters
  // and results share one loop.
  std::function<bool(CellSet&)> move;  // the operation; true when it reports a misfit
  std::vector<Place> after;
  bool fit_error = false;
};

TEST(ColumnRangeMoves, CellsAndTheFormulasThatNameThemFollow) {
  // Insert moves (5,2) to (5,3) and pushes (5,4) off the used columns, so only its column turns
  // into FEHLER; (4,2) lies above the rows and stays. The swap pairs row 3 with 10 and row 4 with
  // 11. The copy by two rows overlaps itself: row 5 receives the 3 of row 3, yet its former 5
  // still reaches row 7. Copying (2,1) to (21,2) shifts (2,4) by 19 rows, but column 5 is not
  // used, so column 4 remains and true is returned.
  const std::vector<MoveCase> cases = {
      {"insert at 5,2 to 8,2: columns 2 and 3 move right, column 4 is lost",
       {{5, 2, "zwei"}, {8, 3, "drei"}, {6, 4, "vier"}, {4, 2, "oben"}, {9, 2, "unten"},
        {1, 1, "=(5,2)+(5,4)+(4,2)"}},
       [](CellSet& c) { return move_column_range(c, {ColumnOperation::insert, 5, 2, 8}).unfit; },
       {{5, 2, ""}, {5, 3, "zwei"}, {8, 4, "drei"}, {6, 4, ""}, {4, 2, "oben"}, {9, 2, "unten"},
        {1, 1, "=(5,3)+(5,FEHLER)+(4,2)"}}},
      {"delete at 5,2 to 8,2: column 2 is lost, the last column becomes empty",
       {{5, 2, "zwei"}, {5, 3, "drei"}, {7, 4, "vier"}, {4, 2, "oben"}, {1, 1, "=(5,3)+(5,2)+(5,1)"}},
       [](CellSet& c) { return move_column_range(c, {ColumnOperation::remove, 5, 2, 8}).unfit; },
       {{5, 2, "drei"}, {5, 3, ""}, {7, 3, "vier"}, {7, 4, ""}, {4, 2, "oben"}, {1, 1, "=(5,2)+(5,FEHLER)+(5,1)"}}},
      {"swap 3,2 to 4,2 with 10,2: references to either range are redirected",
       {{3, 2, "drei"}, {11, 2, "elf"}, {1, 1, "=(3,2)+(11,2)+(5,2)"}, {4, 2, "=(1,1)"}},
       [](CellSet& c) { return move_column_range(c, {ColumnOperation::swap, 3, 2, 4, 10, 2}).unfit; },
       // A moved formula keeps naming its cells.
       {{10, 2, "drei"}, {4, 2, "elf"}, {3, 2, ""}, {1, 1, "=(10,2)+(4,2)+(5,2)"}, {11, 2, "=(1,1)"}}},
      {"copy 3,2 to 6,2 onto 5,2: the values before the copy, the formulas shifted",
       {{3, 2, "#3"}, {4, 2, "#4"}, {5, 2, "#5"}, {6, 2, "=(1,1)+(6,4)"}, {1, 1, "=(5,2)"}},
       [](CellSet& c) { return copy_column_range(c, 3, 2, 6, 5, 2); },
       {{3, 2, "#3"}, {4, 2, "#4"}, {5, 2, "#3"}, {6, 2, "#4"}, {7, 2, "#5"}, {8, 2, "=(3,1)+(8,4)"},
        {1, 1, "=(5,2)"}}},
      {"copy into another column shifts the columns too",
       {{1, 1, "=(1,2)"}, {2, 1, "=(2,4)"}},
       [](CellSet& c) { return copy_column_range(c, 1, 1, 2, 20, 2); },
       // (2,4) would need column 5: the column stays and the copy reports it.
       {{20, 2, "=(20,3)"}, {21, 2, "=(21,4)"}, {1, 1, "=(1,2)"}},
       true},
      {"a number moved into the narrow column shows the overflow form",
       {{5, 2, "#123.45"}, {6, 2, "ein langer Text"}},
       [](CellSet& c) { return move_column_range(c, {ColumnOperation::insert, 5, 2, 6}).unfit; },
       {{5, 3, "≈3.45"}, {6, 3, "ein l"}},
       true},
      {"a text into the narrow column is only cut",
       {{5, 4, "ein langer Text"}},
       [](CellSet& c) { return move_column_range(c, {ColumnOperation::swap, 5, 4, 6, 5, 3}).unfit; },
       {{5, 3, "ein l"}, {5, 4, ""}}},
  };
  for (const MoveCase& c : cases) {
    CellSet cells = sheet();
    for (const Place& p : c.before) cells.at(p.row, p.column) = make(cells, p.column, p.what);
    // The operation itself runs inside this comparison; the checks below look at the sheet it
    // leaves behind.
    EXPECT_EQ(c.move(cells), c.fit_error) << c.name;
    for (const Place& p : c.after) {
      const Cell& got = cells.at(p.row, p.column);
      std::string what = p.what;
      // make would take the overflow form for a text and expect the text tag, while the cell still
      // is a number. Here the display alone is compared.
      if (what.rfind("≈", 0) == 0) {
        EXPECT_EQ(cp437_to_utf8(got.display), what) << c.name << " at " << p.row << "," << p.column;
        continue;
      }
      Cell want = make(cells, p.column, what);
      EXPECT_EQ(cp437_to_utf8(got.formula), cp437_to_utf8(want.formula)) << c.name << " at " << p.row << "," << p.column;
      EXPECT_EQ(cp437_to_utf8(got.display), cp437_to_utf8(want.display)) << c.name << " at " << p.row << "," << p.column;
    }
  }
}

// Compares both texts of each listed place; cells that are not listed go unchecked. The expected
// cell is built by make, so an overflow form with "≈" cannot be listed here.
void expect_cells(const CellSet& cells, const std::vector<Place>& after, const std::string& name) {
  for (const Place& p : after) {
    const Cell& got = cells.at(p.row, p.column);
    Cell want = make(cells, p.column, p.what);
    EXPECT_EQ(cp437_to_utf8(got.formula), cp437_to_utf8(want.formula)) << name << " at " << p.row << "," << p.column;
    EXPECT_EQ(cp437_to_utf8(got.display), cp437_to_utf8(want.display)) << name << " at " << p.row << "," << p.column;
  }
}

// Insert and delete keep every formula, range terms included, pointing at
// its data; copy and swap shift the moved formulas by the distance.
TEST(RowMoves, CellsAndTheFormulasThatNameThemFollow) {
  struct RowCase {
    const char* name;
    std::vector<Place> before;
    // insert and remove take the first row and the number of rows. For copy and swap the last
    // argument counts the rows after the first: 1 stands for rows 2 to 3, 0 for a single row.
    RowMove move;
    std::vector<Place> after;
    // Compared as a list, so the order counts: when the insert at 40 pushes row 98 to 100, the
    // reference in row 4 is expected before the range term in row 3.
    AdjustMarks marks;
  };
  // Inserting 2 rows at 4 moves row 8 to 10, and the range (3,1+8,1) grows to (3,1+10,1), since
  // its start lies above. Deleting rows 4 and 5 shortens it to (3,1+6,1). A swapped row's formula
  // shifts with it, from row 2 to 20 by 18, so (1,1) becomes (19,1); a swapped column range keeps
  // such a reference as it is.
  const std::vector<RowCase> cases = {
      {"insert 2 rows at 4: the data and the range below move down",
       {{5, 1, "#5"}, {8, 1, "#8"}, {1, 2, "=(3,1+8,1)+(5,1)"}, {2, 2, "=(1,1)"}},
       RowMove::insert(4, 2),
       {{7, 1, "#5"}, {10, 1, "#8"}, {1, 2, "=(3,1+10,1)+(7,1)"}, {2, 2, "=(1,1)"}},
       {}},
      {"delete rows 4 and 5: the range shrinks, a reference into them is marked",
       {{6, 1, "#6"}, {8, 1, "#8"}, {1, 2, "=(3,1+8,1)+(6,1)"}, {2, 2, "=(4,1)"}},
       RowMove::remove(4, 2),
       {{4, 1, "#6"}, {6, 1, "#8"}, {1, 2, "=(3,1+6,1)+(4,1)"}, {2, 2, "=(FEHLER)"}},
       {{AdjustMark::Kind::reference, 2, 2}}},
      {"delete the range's first row alone: its cell is emptied",
       {{1, 2, "=(5,1+5,1)"}, {2, 2, "=(6,1)"}},
       RowMove::remove(5, 1),
       {{1, 2, ""}, {2, 2, "=(5,1)"}},
       {}},
      {"insert that pushes a range past row 99: the term is marked and told",
       {{3, 2, "=(1,2+98,2)"}, {4, 2, "=(98,2)"}},
       RowMove::insert(40, 2),
       {{3, 2, "=(FEHLER)"}, {4, 2, "=(FEHLER)"}},
       {{AdjustMark::Kind::reference, 4, 2}, {AdjustMark::Kind::range_term, 3, 2}}},
      {"copy rows 2 to 3 onto 10: the copied formulas shift, the others stay",
       {{2, 1, "#2"}, {3, 1, "=(2,1)"}, {1, 2, "=(3,1)"}},
       RowMove::copy(2, 10, 1),
       {{10, 1, "#2"}, {11, 1, "=(10,1)"}, {3, 1, "=(2,1)"}, {1, 2, "=(3,1)"}},
       {}},
      {"swap rows 2 and 20: each moved formula shifts by its distance",
       {{2, 1, "=(1,1)"}, {20, 1, "#20"}},
       RowMove::swap(2, 20, 0),
       {{20, 1, "=(19,1)"}, {2, 1, "#20"}},
       {}},
  };
  for (const RowCase& c : cases) {
    CellSet cells = sheet();
    for (const Place& p : c.before) cells.at(p.row, p.column) = make(cells, p.column, p.what);
    // The marks are compared first, then the cells; a case without marks expects an empty list,
    // even where a formula's cell is emptied.
    EXPECT_EQ(move_rows(cells, c.move), c.marks) << c.name;
    expect_cells(cells, c.after, c.name);
  }
}

TEST(CellCopy, TheCopiedFormulaFollowsAndAReferenceOffTheSheetIsMarked) {
  CellSet cells = sheet();
  cells.at(3, 3) = make(cells, 3, "=(2,1)+(2,2)");
  // From (3,3) to (5,4) is two rows down and one column right: (2,1) becomes (4,2) and (2,2)
  // becomes (4,3). The source keeps its own formula.
  CellCopyOutcome right = copy_cell(cells, 3, 3, 5, 4);
  EXPECT_FALSE(right.marked);
  expect_cells(cells, {{5, 4, "=(4,2)+(4,3)"}, {3, 3, "=(2,1)+(2,2)"}}, "two rows down, one right");
  CellCopyOutcome left = copy_cell(cells, 3, 3, 3, 2);
  // One column left, (2,1) would need column 0. That sets marked but not unfit, which tells of a
  // number too wide for its new column.
  EXPECT_TRUE(left.marked);
  EXPECT_FALSE(left.unfit);
  expect_cells(cells, {{3, 2, "=(FEHLER)+(2,1)"}}, "one left");
  cells.at(1, 1) = make(cells, 1, "#123.45");
  EXPECT_TRUE(copy_cell(cells, 1, 1, 1, 3).unfit);  // the narrow column shows "≈"
}

TEST(SortAndFollow, ReferencesFollowTheSortedData) {
  CellSet cells = sheet();
  for (Place p : std::vector<Place>{{3, 1, "#7"}, {4, 1, "#8"}, {5, 1, "#1"}, {10, 2, "=(3,1+5,1)+(5,1)"}})
    cells.at(p.row, p.column) = make(cells, p.column, p.what);
  // The 1 moves from row 5 to row 3, and the 7 and the 8 each go down one row. The single
  // reference (5,1) therefore becomes (3,1).
  SortedRows table = sort_and_follow(cells, SortScope::table, SortOrder::numbers, 1, 3, 5);
  EXPECT_TRUE(table.followed);
  expect_cells(cells, {{3, 1, "#1"}, {4, 1, "#7"}, {5, 1, "#8"}, {10, 2, "=(3,1+5,1)+(3,1)"}}, "table");
  EXPECT_TRUE(table.adjustment.recalculate);
  // The range term keeps its corners although the rows inside it changed places; the warning names
  // the formula's cell and the term so that it can be looked at.
  EXPECT_EQ(table.adjustment.warnings, (std::vector<SortWarning>{{10, 2, "(3,1+5,1)"}}));

  // By text a column sort leaves every reference as it was.
  SortedRows text = sort_and_follow(cells, SortScope::column, SortOrder::text, 1, 3, 5);
  EXPECT_FALSE(text.followed);
  expect_cells(cells, {{10, 2, "=(3,1+5,1)+(3,1)"}}, "column by text");

  cells.at(4, 1) = make(cells, 1, "kein Datum");
  SortedRows dates = sort_and_follow(cells, SortScope::table, SortOrder::date, 1, 3, 5);
  // Row 3 is reported, not the text in row 4: it holds 1.00, which is no date either and comes
  // first.
  EXPECT_EQ(dates.invalid_row, 3);
  EXPECT_FALSE(dates.followed);
}

TEST(ColumnRangeMoves, OverlappingSwapsAndRangesPastTheSheetChangeNothing) {
  CellSet cells = sheet();
  for (int r = 1; r <= 10; ++r) cells.at(r, 2) = make(cells, 2, "#" + std::to_string(r));
  const CellSet before = cells;
  // Rows 3 to 6 and the four rows from 5 on share rows 5 and 6 of the same column, so neither
  // range could take the other's place whole.
  EXPECT_FALSE(swap_column_ranges(cells, 3, 2, 6, 5, 2));
  // Ten rows from 95 on would end at row 104. False means no misfit was reported, not that
  // something was copied; the comparison with the earlier sheet proves that nothing changed.
  EXPECT_FALSE(copy_column_range(cells, 1, 2, 10, 95, 2));  // the dialogue shortens first
  EXPECT_FALSE(insert_into_column_range(cells, 5, 5, 6));   // column 5 is not used
  EXPECT_EQ(cells, before);
}

}  // namespace
