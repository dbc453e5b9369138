/*
 * Checks what copying one cell to another does to its two texts, the display and the formula. The
 * first test copies from column 1 into a column of another width and number of decimals, and
 * expects a new display beside an unchanged formula. The second copies a formula and then has
 * cell_copy_adjustment shift its references, which works on the target cell and so has to come
 * after the copy. Each case starts from a fresh blank sheet.
 */
#include "engine/ops/cell_copy_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

// Column 1 is the source column (width 11, 2 decimals); column 2 the target.
CellSet sheet(int target_width, int target_decimals) {
  CellSet cells;
  cells.columns[1] = {11, 2, 3};
  cells.columns[2] = {target_width, target_decimals, 14};
  // Column 3 starts where column 2 ends: with a target 8 wide that is 14 + 8 = 22.
  cells.columns[3] = {11, 2, 14 + target_width};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c)
      cells.at(r, c) = {std::string(static_cast<size_t>(cells.columns[c].width), ' '), kTextTag};
  return cells;
}

struct TextCase {
  const char* name;
  Cell source;         // in column 1
  int width, decimals; // of the target column
  const char* shown;   // the target's display text afterwards
  bool overflow = false;
};

TEST(CopyCellTexts, TheDisplayTextIsMadeForTheTargetColumn) {
  const std::vector<TextCase> cases = {
      {"a text is cut", {"Haushaltsbu", kTextTag}, 8, 2, "Haushalt"},
      {"a text is padded", {"Haushaltsbu", kTextTag}, 14, 2, "Haushaltsbu   "},
      {"a number rounded to the target's decimals", {"      12.50", kValueTag}, 11, 0, "         13"},
      {"more decimals show the shown value only", {"       1.24", kValueTag}, 11, 4, "     1.2400"},
      {"a box line stays in front", {"│      7.00", kValueTag}, 8, 1, "│    7.0"},
      {"a formula not yet calculated stays dotted", {"║..........", "(1,3)"}, 6, 2, "║....."},
      {"a calculated formula is formatted", {"       3.00", "(1,3)"}, 6, 0, "     3"},
      {"a number too wide for the target", {"  123456.78", kValueTag}, 6, 2, "≈56.78", true},
  };
  for (const TextCase& c : cases) {
    CellSet cells = sheet(c.width, c.decimals);
    // The conversion comes first because a box line takes three bytes in UTF-8 but one in code
    // page 437, where one byte is one screen position.
    cells.at(5, 1) = {cp437(c.source.display), c.source.formula};
    // True stands for a number that does not fit, as 123456.78 in 6 positions; a text that is cut
    // gives false.
    EXPECT_EQ(copy_cell_texts(cells, 5, 1, 7, 2), c.overflow) << c.name;
    EXPECT_EQ(cp437_to_utf8(cells.at(7, 2).display), c.shown) << c.name;
    EXPECT_EQ(cells.at(7, 2).formula, c.source.formula) << c.name;
  }
}

struct ShiftCase {
  int row, column;      // the target of the cell (3,3)
  const char* formula;  // its formula afterwards
  bool marked;
};

TEST(CopyCellTexts, CopiedFormulasShiftAsRelativeReferences) {
  const std::vector<ShiftCase> cases = {
      {4, 3, "(3,1)+(3,2)", false},
      {5, 3, "(4,1)+(4,2)", false},
      {6, 3, "(5,1)+(5,2)", false},
      {3, 2, "(FEHLER)+(2,1)", true},  // the first reference would need column 0
      {3, 3, "(2,1)+(2,2)", false},    // onto itself
  };
  for (const ShiftCase& c : cases) {
    CellSet cells = sheet(11, 2);
    cells.at(3, 3) = {" ..........", "(2,1)+(2,2)"};
    // The copy takes the source first, the adjustment the target first. From (3,3) to (4,3) the
    // distance is one row, so (2,1) becomes (3,1).
    copy_cell_texts(cells, 3, 3, c.row, c.column);
    EXPECT_EQ(cell_copy_adjustment(cells, c.row, c.column, 3, 3), c.marked) << c.row << "," << c.column;
    EXPECT_EQ(cells.at(c.row, c.column).formula, c.formula) << c.row << "," << c.column;
  }
}

}  // namespace
