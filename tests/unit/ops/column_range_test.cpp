/*
 * Moves ranges of cells within and between columns and compares the sheet with cells written in a
 * short notation. Insert, delete and swap move the cells first; column_adjustment then redirects
 * the references with the same coordinates. A copy needs no second call, since copy_column_range
 * shifts the copied formulas itself. make builds the starting cells as well as the expected ones,
 * so both sides pass through the same formatting. Separate tests cover the parsing of a typed
 * position and the ranges that must leave the sheet untouched.
 */
#include "engine/ops/column_range_moves.h"
#include "ui/ops/position_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"
#include "platform/gcc_restrict.h"

namespace {

// Four used columns; column 3 is narrow, as after the width editor.
CellSet sheet() {
  CellSet cells;
  const int widths[] = {11, 11, 5, 11};
  int start = 3;
  // The columns lie side by side, each start being the sum of the widths before it: 3, 14, 25 and
  // 30.
  for (int c = 1; c <= 4; ++c) {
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
GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
Cell make(const CellSet& cells, int column, const std::string& what) {
  const int w = cells.columns[column].width;
  const std::string blank(static_cast<size_t>(w), ' ');
  // rfind with position 0 tests for a prefix only. "#12.5" in a column 11 wide becomes six blanks
  // and 12.50.
  if (what.rfind("#", 0) == 0) return {format_number(what.substr(1), 2, w, blank).display, kValueTag};
  if (what.rfind("=", 0) == 0) return {" " + std::string(static_cast<size_t>(w - 1), '.'), cp437(what.substr(1))};
  std::string text = cp437(what);
  // Cuts as well as pads: "ein langer Text" becomes "ein l" in column 3. It counts bytes, so the
  // text must already be in the one-byte code page.
  text.resize(static_cast<size_t>(w), ' ');
  return {text, kTextTag};
}
GCC12_RESTRICT_FALSE_POSITIVE_END

struct Place {
  int row, column;
  const char* what;
};

// The result of move is compared with fit_error, and only the places listed in after are looked
// at.
struct MoveCase {
  const char* name;
  std::vector<Place> before;
  std::function<bool(CellSet&)> move;  // the move and the adjustment the operation runs
  std::vector<Place> after;
  bool fit_error = false;
};

TEST(ColumnRangeMoves, CellsAndTheFormulasThatNameThemFollow) {
  // In the copy of rows 3 to 6 onto 5 to 8, rows 5 and 6 are source and target at once. Row 7 must
  // get the old 5; a plain loop from the top would give it the 3 just written to row 5. The
  // formula from row 6 goes two rows down, so its (1,1) becomes (3,1).
  const std::vector<MoveCase> cases = {
      {"insert at 5,2 to 8,2: columns 2 and 3 move right, column 4 is lost",
       {{5, 2, "zwei"}, {8, 3, "drei"}, {6, 4, "vier"}, {4, 2, "oben"}, {9, 2, "unten"},
        {1, 1, "=(5,2)+(5,4)+(4,2)"}},
       [](CellSet& c) {
         // The result is kept because the adjustment runs before the return. Afterwards (5,2)
         // names column 3, (5,4) has lost its cell and gets FEHLER for the column alone, and (4,2)
         // lies above the range and stays.
         bool e = insert_into_column_range(c, 5, 2, 8);
         column_adjustment(c, {ColumnOperation::insert, 5, 2, 8});
         return e;
       },
       {{5, 2, ""}, {5, 3, "zwei"}, {8, 4, "drei"}, {6, 4, ""}, {4, 2, "oben"}, {9, 2, "unten"},
        {1, 1, "=(5,3)+(5,FEHLER)+(4,2)"}}},
      {"delete at 5,2 to 8,2: column 2 is lost, the last column becomes empty",
       {{5, 2, "zwei"}, {5, 3, "drei"}, {7, 4, "vier"}, {4, 2, "oben"}, {1, 1, "=(5,3)+(5,2)+(5,1)"}},
       [](CellSet& c) {
         bool e = delete_from_column_range(c, 5, 2, 8);
         // References to the right of the removed column go one to the left, so (5,3) becomes
         // (5,2); (5,1) lies left of it and stays.
         column_adjustment(c, {ColumnOperation::remove, 5, 2, 8});
         return e;
       },
       {{5, 2, "drei"}, {5, 3, ""}, {7, 3, "vier"}, {7, 4, ""}, {4, 2, "oben"}, {1, 1, "=(5,2)+(5,FEHLER)+(5,1)"}}},
      {"swap 3,2 to 4,2 with 10,2: references to either range are redirected",
       {{3, 2, "drei"}, {11, 2, "elf"}, {1, 1, "=(3,2)+(11,2)+(5,2)"}, {4, 2, "=(1,1)"}},
       [](CellSet& c) {
         // The ranges are 7 rows apart: (3,2) becomes (10,2) and (11,2) becomes (4,2). Row 5 is in
         // neither range.
         bool e = swap_column_ranges(c, 3, 2, 4, 10, 2);
         column_adjustment(c, {ColumnOperation::swap, 3, 2, 4, 10, 2});
         return e;
       },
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
       [](CellSet& c) { return insert_into_column_range(c, 5, 2, 6); },
       {{5, 3, "≈3.45"}, {6, 3, "ein l"}},
       true},
      {"a text into the narrow column is only cut",
       {{5, 4, "ein langer Text"}},
       [](CellSet& c) { return swap_column_ranges(c, 5, 4, 6, 5, 3); },
       {{5, 3, "ein l"}, {5, 4, ""}}},
  };
  for (const MoveCase& c : cases) {
    CellSet cells = sheet();
    for (const Place& p : c.before) cells.at(p.row, p.column) = make(cells, p.column, p.what);
    // The move runs inside this check, so the cells below are read after it.
    EXPECT_EQ(c.move(cells), c.fit_error) << c.name;
    for (const Place& p : c.after) {
      const Cell& got = cells.at(p.row, p.column);
      std::string what = p.what;
      // make cannot build the overflow form: it would take the mark for the start of a text and
      // tag the cell as one. Only the display is compared here.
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

// A number missing beside the comma reads as 0, and a second comma ends the column, so "1,2,3" is
// row 1, column 2. The comma flag tells a lone 5 from a pair of equal numbers.
TEST(TypedPosition, TheRowBeforeTheCommaAndTheColumnAfterIt) {
  struct PositionCase {
    const char* typed;
    int row, column;
    bool comma;
  };
  const std::vector<PositionCase> cases = {
      {"12,3", 12, 3, true}, {"5", 5, 5, false},  // without a comma the number is the column too
      {",2", 0, 2, true},    {"5,", 5, 0, true},   {"1,2,3", 1, 2, true}, {"99,25", 99, 25, true},
  };
  for (const PositionCase& c : cases) {
    TypedPosition p = read_typed_position(c.typed);
    EXPECT_EQ(p.row, c.row) << c.typed;
    EXPECT_EQ(p.column, c.column) << c.typed;
    EXPECT_EQ(p.comma, c.comma) << c.typed;
  }
}

GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
TEST(ColumnRangeMoves, OverlappingSwapsAndRangesPastTheSheetChangeNothing) {
  CellSet cells = sheet();
  // Every row holds its own number, so a cell that moved would show in the comparison.
  for (int r = 1; r <= 10; ++r) cells.at(r, 2) = make(cells, 2, "#" + std::to_string(r));
  const CellSet before = cells;
  // Rows 3 to 6 and 5 to 8 share rows 5 and 6.
  EXPECT_FALSE(swap_column_ranges(cells, 3, 2, 6, 5, 2));
  // Ten rows from row 95 on would end at 104.
  EXPECT_FALSE(copy_column_range(cells, 1, 2, 10, 95, 2));  // the dialogue shortens first
  EXPECT_FALSE(insert_into_column_range(cells, 5, 5, 6));   // column 5 is not used
  // The results above do not prove a refusal, since a move without a fit error returns false too.
  // Only the unchanged sheet does.
  EXPECT_EQ(cells, before);
}
GCC12_RESTRICT_FALSE_POSITIVE_END

}  // namespace
