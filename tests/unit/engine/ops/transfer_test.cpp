/*
 * Checks the two steps of carrying a block of cells from one sheet to another. plan_transfer cuts
 * the block to what the target's used columns, frozen rows and last row admit and tells which cuts
 * it made. transfer_block then writes the cells, fitting each display to its new column and
 * leaving the formulas unshifted. The tests call the two steps separately.
 */
#include "engine/ops/transfer_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

struct PlanCase {
  const char* name;
  // The six numbers are the first and last cell of the source, each as row and column, and then
  // the first target cell.
  TransferBlock block;
  int target_used, target_frozen;
  TransferBlock planned;
  bool columns_cut, below_frozen, rows_cut, empty;
};

TEST(PlanTransfer, TheBlockIsCutToWhatTheOtherSheetTakes) {
  // In "all three", columns 1 to 4 would land on 6 to 9, but 7 is the last used one, so the source
  // ends at column 2. The target row moves from 2 to 3 below the frozen rows and the source start
  // with it, to 2. Row 99 would then land on 100, so the source ends at 98.
  const std::vector<PlanCase> cases = {
      {"fits", {1, 1, 5, 3, 10, 2}, 7, 0, {1, 1, 5, 3, 10, 2}, false, false, false, false},
      {"past the used columns", {1, 1, 5, 3, 1, 3}, 3, 0, {1, 1, 5, 1, 1, 3}, true, false, false, false},
      {"just fits the used columns", {1, 2, 5, 4, 1, 1}, 3, 0, {1, 2, 5, 4, 1, 1}, false, false, false, false},
      {"into the frozen rows", {1, 1, 5, 2, 1, 1}, 7, 2, {3, 1, 5, 2, 3, 1}, false, true, false, false},
      {"every row frozen away", {1, 1, 2, 2, 1, 1}, 7, 2, {3, 1, 2, 2, 3, 1}, false, true, false, true},
      {"past row 99", {90, 1, 99, 1, 95, 1}, 7, 0, {90, 1, 94, 1, 95, 1}, false, false, true, false},
      // Dropping the top rows keeps the offset: what passed row 99 still does.
      {"frozen, the rest fits", {10, 1, 99, 1, 1, 1}, 7, 3, {13, 1, 99, 1, 4, 1}, false, true, false, false},
      {"all three", {1, 1, 99, 4, 2, 6}, 7, 2, {2, 1, 98, 2, 3, 6}, true, true, true, false},
  };
  for (const PlanCase& c : cases) {
    TransferPlan p = plan_transfer(c.block, c.target_used, c.target_frozen);
    const TransferBlock& b = p.block;
    const TransferBlock& w = c.planned;
    EXPECT_EQ((std::vector<int>{b.r1, b.c1, b.r2, b.c2, b.r3, b.c3}),
              (std::vector<int>{w.r1, w.c1, w.r2, w.c2, w.r3, w.c3}))
        << c.name;
    EXPECT_EQ(p.columns_cut, c.columns_cut) << c.name;
    EXPECT_EQ(p.below_frozen, c.below_frozen) << c.name;
    EXPECT_EQ(p.rows_cut, c.rows_cut) << c.name;
    EXPECT_EQ(p.empty(), c.empty) << c.name;
  }
}

CellSet sheet(std::vector<int> widths) {
  CellSet cells;
  int start = 3;
  for (size_t i = 0; i < widths.size(); ++i) {
    cells.columns[i + 1] = {widths[i], 2, start};
    start += widths[i];
  }
  // A column without a width still gets cells of one blank.
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c)
      cells.at(r, c) = {std::string(static_cast<size_t>(std::max(cells.columns[c].width, 1)), ' '), kTextTag};
  return cells;
}

TEST(TransferBlock, CellsGoAsTheyAreAndFitTheTargetColumns) {
  CellSet a = sheet({11, 11, 11});
  CellSet b = sheet({11, 5, 6});
  a.at(1, 1) = {"Miete      ", kTextTag};
  a.at(1, 2) = {"     123.45", kValueTag};
  a.at(2, 1) = {"       7.00", "(1,1)*(1,2)"};
  a.at(2, 2) = {" ..........", "(2,1)"};
  const CellSet source = a;
  EXPECT_TRUE(transfer_block(a, b, {1, 1, 2, 2, 10, 2}));  // 123.45 needs more than column 3 of B has
  EXPECT_EQ(a, source);
  EXPECT_EQ(b.at(10, 2), (Cell{"Miete", kTextTag}));
  // The six characters of 123.45 would just fill the column, yet the overflow form appears.
  EXPECT_EQ(cp437_to_utf8(b.at(10, 3).display), "≈23.45");
  EXPECT_EQ(b.at(11, 2), (Cell{" 7.00", "(1,1)*(1,2)"}));  // the references stay
  EXPECT_EQ(b.at(11, 3), (Cell{" .....", "(2,1)"}));
  EXPECT_EQ(b.at(10, 1).display, std::string(11, ' '));
  EXPECT_FALSE(transfer_block(a, b, {1, 1, 1, 1, 20, 1}));
}

}  // namespace
