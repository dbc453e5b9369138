// Alt+R: the cursor cell erased without a question.
#include "ops/erase_cell.h"

#include <gtest/gtest.h>

#include <string>

#include "formula/recalculate_dialog.h"
#include "harness.h"
#include "sheet/cell_format.h"

namespace {

TEST(EraseCell, AFormulaCellBecomesEmptyAndReferencesToItReadZero) {
  Session s;
  // Column 1 becomes 5, then 5*2 = 10, then 10+1 = 11. Alt+C calculates, and Up goes from row 3
  // back to the formula cell in the middle.
  s.run("5<Enter><Down>(1,1)*#2#<Enter><Down>(2,1)+#1#<Enter><Alt-C><Up>");
  ASSERT_EQ(s.state.cursor_row, 2);
  ASSERT_EQ(s.state.working.at(3, 1).display, "      11.00");
  // The typing has set flags of its own; with them cleared, modified below can only come from
  // erase_cell.
  s.state.flags[0] = {};
  erase_cell(s.state);
  EXPECT_EQ(s.state.working.at(2, 1), (Cell{std::string(11, ' '), kTextTag}));
  EXPECT_TRUE(s.state.current_flags().modified);
  EXPECT_FALSE(s.state.current_flags().calculated);
  EXPECT_EQ(s.state.cursor_row, 2);
  // The erased cell now counts as 0, so row 3 gives 0+1 = 1.00.
  EXPECT_FALSE(recalculate(s.state));
  EXPECT_EQ(s.state.working.at(3, 1).formula, "(2,1)+#1#");
  EXPECT_EQ(s.state.working.at(3, 1).display, "       1.00");

  // The width of a narrow column is kept.
  s.state.working.columns[2].width = 4;
  s.state.cursor_column = 2;
  erase_cell(s.state);
  EXPECT_EQ(s.state.working.at(2, 2).display, "    ");
}

}  // namespace
