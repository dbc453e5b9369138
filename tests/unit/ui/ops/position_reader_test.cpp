/*
 * Checks how a typed "row,column" text is split into two numbers and whether a comma was seen.
 */
#include "ui/ops/position_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TypedPosition, TheRowBeforeTheCommaAndTheColumnAfterIt) {
  struct PositionCase {
    const char* typed;
    int row, column;
    bool comma;
  };
  // An empty side of the comma reads as 0, and a second comma ends the column: "1,2,3" gives
  // column 2.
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

}  // namespace
