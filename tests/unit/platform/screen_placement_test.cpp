/*
 * Checks how the screen of 25 rows and 80 columns is fitted into a terminal window and how mouse
 * reports are mapped back through that placement. Larger windows centre it, one of 24 rows loses a
 * row, and anything smaller gets no placement.
 */
#include "platform/posix/screen_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenPlacement, ByWindowSize) {
  struct Case {
    int rows, cols;
    TextCursor cursor;
    std::optional<Placement> want;
    bool works_at_top = false;
  };
  const TextCursor hidden{1, 1, false};
  const TextCursor on_row_1{1, 5, true};
  const TextCursor on_row_25{25, 9, true};
  // 101 columns leave 21 over, 10 on the left and 11 on the right; 30 rows leave 5, 2 of them
  // above. With 24 rows, row 1 is dropped unless the visible cursor is on it or works_at_top is
  // set; then row 25 goes.
  const Case cases[] = {
      {25, 80, hidden, Placement{1, 25, 0, 0}},
      {0, 0, hidden, Placement{1, 25, 0, 0}},  // a terminal that does not say
      {40, 120, hidden, Placement{1, 25, 7, 20, 20}},
      {26, 81, hidden, Placement{1, 25, 0, 0, 1}},
      {30, 101, hidden, Placement{1, 25, 2, 10, 11}},
      {24, 80, hidden, Placement{2, 24, 0, 0}},
      {24, 80, on_row_25, Placement{2, 24, 0, 0}},
      {24, 80, on_row_1, Placement{1, 24, 0, 0}},
      {24, 100, on_row_1, Placement{1, 24, 0, 10, 10}},
      {24, 80, hidden, Placement{1, 24, 0, 0}, true},     // the width editor, the help page
      {24, 80, on_row_25, Placement{1, 24, 0, 0}, true},  // its own word counts
      {25, 80, hidden, Placement{1, 25, 0, 0}, true},
      {23, 80, hidden, std::nullopt},
      {24, 79, hidden, std::nullopt},
      {20, 60, hidden, std::nullopt},
  };
  for (const Case& k : cases) {
    Video video;
    video.cursor = k.cursor;
    video.works_at_top = k.works_at_top;
    EXPECT_EQ(screen_placement(k.rows, k.cols, video), k.want) << k.rows << "x" << k.cols << " " << k.works_at_top;
  }
}

TEST(ScreenPlacement, MouseReportsInVideoCells) {
  struct Case {
    Placement placement;
    int col, row;          // terminal cell clicked
    int want_col, want_row;  // video cell
    // A click outside is moved to the nearest cell: column 10 under a margin of 20 becomes column
    // 1.
    bool inside;
  };
  const Case cases[] = {
      {{1, 25, 0, 0}, 1, 1, 1, 1, true},
      {{1, 25, 7, 20, 20}, 21, 8, 1, 1, true},
      {{1, 25, 7, 20, 20}, 100, 32, 80, 25, true},
      {{1, 25, 7, 20, 20}, 10, 8, 1, 1, false},   // left margin
      {{1, 25, 7, 20, 20}, 50, 33, 30, 25, false},  // below
      {{2, 24, 0, 0}, 5, 1, 5, 2, true},       // the ruler row is left out
      {{2, 24, 0, 0}, 5, 24, 5, 25, true},
      {{1, 24, 0, 0}, 5, 24, 5, 24, true},
  };
  for (const Case& k : cases) {
    // Reports count 8 units a cell from zero. Column 21 is 160; less the margin of 20 cells it is
    // 0, video column 1.
    MouseReport report{(k.col - 1) * 8, (k.row - 1) * 8, 1};
    // This call rewrites the report in place, so the comparison of positions has to follow it.
    EXPECT_EQ(mouse_on_screen(k.placement, report), k.inside) << k.col << "," << k.row;
    EXPECT_EQ(report, (MouseReport{(k.want_col - 1) * 8, (k.want_row - 1) * 8, 1})) << k.col << "," << k.row;
  }
}

}  // namespace
