// The preview's miniature page: the shape of every class of characters, the
// row geometry and the page window, read back from the canvas's pixels.
#include "engine/print/preview_page.h"

#include <gtest/gtest.h>

#include "canvas_pixels.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../../fixtures/golden_sheet.h"
#include "platform/cp437.h"

namespace {


// The pixels around a character cell with its top-left corner at (x, y):
// columns x - 2 to x + 4, rows y - 2 to y + 4. The cell itself is the 4 × 5
// area from the third column and the third row on.
std::string around(const Canvas& c, int x, int y) {
  // The window is 7 × 7, so the result is always seven lines of seven marks, each closed by a
  // newline. Any colour other than 0 counts as '#'; the colour itself is not compared here.
  std::string out;
  for (int row = y - 2; row <= y + 4; ++row) {
    for (int col = x - 2; col <= x + 4; ++col) out += c.pixel(col, row) ? '#' : '.';
    out += '\n';
  }
  return out;
}

// Puts a newline after each row, the last one included, because around() does the same and the two
// strings are compared with ==.
std::string art(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) out += std::string(r) + '\n';
  return out;
}

// One class of characters with a sample and its picture. The picture uses the 7 × 7 layout of
// around(), so the cell's corner is the third mark of the third row.
struct ShapeCase {
  PreviewShape shape;
  const char* example;  // UTF-8
  std::string pixels;
};

// The order is part of the contract: EveryCodeDrawsAsOneOfTheClasses uses the enum value as an
// index, so each entry must stand at the position of its PreviewShape value. The table is static,
// which keeps the returned reference valid after the call.
const std::vector<ShapeCase>& shape_cases() {
  static const std::vector<ShapeCase> cases = {
      {PreviewShape::nothing, " ", art({".......", ".......", ".......", ".......", ".......", ".......", "......."})},
      {PreviewShape::horizontal, "─", art({".......", ".......", ".......", ".####..", ".......", ".......", "......."})},
      {PreviewShape::vertical, "│", art({".......", "...#...", "...#...", "...#...", "...#...", "...#...", "......."})},
      {PreviewShape::vertical_left, "┤", art({".......", "...#...", "...#...", ".###...", "...#...", "...#...", "......."})},
      {PreviewShape::down_right, "┌", art({".......", ".......", ".......", "...##..", "...#...", "...#...", "......."})},
      {PreviewShape::down_left, "┐", art({".......", ".......", ".......", ".###...", "...#...", "...#...", "......."})},
      {PreviewShape::up_right, "└", art({".......", "...#...", "...#...", "...##..", ".......", ".......", "......."})},
      {PreviewShape::up_left, "┘", art({".......", "...#...", "...#...", ".###...", ".......", ".......", "......."})},
      {PreviewShape::horizontal_down, "┬", art({".......", ".......", ".......", ".####..", "...#...", "...#...", "......."})},
      {PreviewShape::horizontal_up, "┴", art({".......", "...#...", "...#...", ".####..", ".......", ".......", "......."})},
      {PreviewShape::vertical_right, "├", art({".......", "...#...", "...#...", "...##..", "...#...", "...#...", "......."})},
      {PreviewShape::cross, "┼", art({".......", "...#...", "...#...", ".####..", "...#...", "...#...", "......."})},
      {PreviewShape::low_point, ",", art({".......", ".......", ".......", ".......", ".......", "...#...", "......."})},
      {PreviewShape::dash, "-", art({".......", ".......", ".......", ".......", "..###..", ".......", "......."})},
      {PreviewShape::underline, "_", art({".......", ".......", ".......", ".......", ".......", "..###..", "......."})},
      {PreviewShape::tick, "'", art({".......", ".......", "...#...", "...#...", ".......", ".......", "......."})},
      {PreviewShape::high_box, "\"", art({".......", ".......", "..###..", "..###..", ".......", ".......", "......."})},
      {PreviewShape::tall_block, "A", art({".......", ".......", "..###..", "..###..", "..###..", "..###..", "......."})},
      {PreviewShape::short_block, "a", art({".......", ".......", ".......", "..###..", "..###..", "..###..", "......."})},
  };
  return cases;
}

// Draws one code on a fresh canvas and returns its picture. With the cell at (10, 10) the window
// covers columns and rows 8 to 14. Because the picture is relative to the cell, it can be compared
// with one taken at another place.
std::string drawn(uint8_t code) {
  Canvas c = ega();
  const PreviewBlocks blocks = preview_blocks(1);
  draw_preview_char(c, blocks, code, 10, 10, 1);
  std::string a = around(c, 10, 10);
  // Nothing lies outside the window that around() shows.
  size_t inside = static_cast<size_t>(std::count(a.begin(), a.end(), '#'));
  // A stray pixel elsewhere on the canvas raises only the left count, so the two numbers differ
  // even when the window looks right.
  EXPECT_EQ(lit(c).size(), inside) << "code " << int(code);
  return a;
}

TEST(PreviewShapes, EachClassHasItsShapeAtTheCellsPosition) {
  // An assertion that stops the test: a new shape without an entry, or an entry too many, would
  // shift or overrun the lookup by enum value in the next test.
  ASSERT_EQ(static_cast<int>(shape_cases().size()), kPreviewShapes);
  for (const ShapeCase& k : shape_cases()) {
    // The cast to an unsigned byte matters for the line characters: "─" is code 196, which is
    // negative where char is signed.
    uint8_t code = static_cast<uint8_t>(cp437(k.example)[0]);
    EXPECT_EQ(preview_shape(code), k.shape) << k.example;
    EXPECT_EQ(drawn(code), k.pixels) << k.example;
  }
}

TEST(PreviewShapes, EveryCodeDrawsAsOneOfTheClasses) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 0; code < 256; ++code) {
    std::string pixels = drawn(static_cast<uint8_t>(code));
    const ShapeCase& k = shape_cases()[static_cast<size_t>(preview_shape(static_cast<uint8_t>(code)))];
    EXPECT_EQ(pixels, k.pixels) << "code " << code;
  }
}

TEST(PreviewShapes, TheTableSortsTheCharactersAsTheLayoutNeedsThem) {
  struct Case {
    const char* characters;  // UTF-8
    PreviewShape shape;
  };
  const Case cases[] = {
      {"─═", PreviewShape::horizontal},
      {"│║", PreviewShape::vertical},
      {"┤╡╢╣", PreviewShape::vertical_left},
      {"╔╒╓┌", PreviewShape::down_right},
      {"╖╕╗┐", PreviewShape::down_left},
      {"└╚╙╘", PreviewShape::up_right},
      {"╝╜╛┘", PreviewShape::up_left},
      {"┬╦╤╥", PreviewShape::horizontal_down},
      {"┴╩╧╨", PreviewShape::horizontal_up},
      {"├╞╟╠", PreviewShape::vertical_right},
      {"┼╬╫╪", PreviewShape::cross},
      {" \u00A0", PreviewShape::nothing},  // code 255
      {",.;", PreviewShape::low_point},
      {"-=∞≈■", PreviewShape::dash},
      {"_", PreviewShape::underline},
      {"'`°", PreviewShape::tick},
      {"\"^~▀ⁿ²", PreviewShape::high_box},
      {"09AZ[\\]§!#$%&()/<>?{|}ÇÄÅÉÆÖÜ£¥₧ƒÑ¿½¼¡░▒▓█▌▐ßΣΩε∩⌠⌡√", PreviewShape::tall_block},
      {"az*+:@äöüé☺⌂±", PreviewShape::short_block},
  };
  // Counts the codes 179 to 218, the line characters of code page 437. The eleven box rows of the
  // table hold 2 + 2 + 9 · 4 = 40 of them, the same as 218 - 179 + 1.
  int box_codes = 0;
  for (const Case& k : cases) {
    // After the conversion each character is a single byte, so the loop visits characters and not
    // pieces of UTF-8 sequences.
    for (char ch : cp437(k.characters)) {
      uint8_t code = static_cast<uint8_t>(ch);
      EXPECT_EQ(preview_shape(code), k.shape) << "code " << int(code);
      if (code >= 179 && code <= 218) ++box_codes;
    }
  }
  EXPECT_EQ(box_codes, 218 - 179 + 1) << "every box character is listed above";
}

TEST(PreviewRows, PositionKOfARowHasItsCellAtTwentySevenPlusFourK) {
  Canvas c = ega();
  const PreviewBlocks blocks = preview_blocks(1);
  draw_preview_row(c, blocks, "A", 11, 1);
  // Position 1 gives x = 27 + 4 · 1 = 31. Both pictures are relative to their cells, so the row
  // must draw exactly what a single character draws.
  EXPECT_EQ(around(c, 31, 11), drawn('A'));

  // Each leading blank shifts the row by 4 pixels; blanks inside cost 4 too.
  Pixels plain;
  {
    Canvas p = ega();
    draw_preview_row(p, blocks, "Ab c", 11, 1);
    plain = lit(p);
  }
  // Three blanks, for example, must move every pixel by 12. Whole pixel sets are compared, so a
  // blank that left ink or a character that failed to move would show.
  for (int blanks = 1; blanks <= 3; ++blanks) {
    Canvas s = ega();
    draw_preview_row(s, blocks, std::string(static_cast<size_t>(blanks), ' ') + "Ab c", 11, 1);
    Pixels shifted;
    for (auto [x, y] : plain) shifted.insert({x + 4 * blanks, y});
    EXPECT_EQ(lit(s), shifted) << blanks << " leading blanks";
  }
  Canvas b = ega();
  draw_preview_row(b, blocks, "      ", 11, 1);
  EXPECT_TRUE(lit(b).empty());
}

TEST(PreviewRows, ABoxOfLineCharactersIsOneClosedLine) {
  // Each string holds the parts of one box: 0 to 3 are the top edge, 4 is the side, 5 and 6 are
  // the lower corners. The bottom edge borrows its two middle characters from the top.
  for (const char* pen : {"┌──┐│└┘", "╔══╗║╚╝"}) {
    std::string p = cp437(pen);
    std::string top = p.substr(0, 4);
    std::string side = std::string(1, p[4]) + "  " + p[4];
    std::string bottom = std::string(1, p[5]) + p.substr(1, 2) + p[6];
    Canvas c = ega();
    const PreviewBlocks blocks = preview_blocks(1);
    // The rows stand 5 pixels apart, the height of a vertical stroke: at y = 11 it covers 10 to
    // 14, at y = 16 it goes on with 15 to 19. Any other step would leave a gap or an overlap.
    draw_preview_row(c, blocks, " " + top, 11, 1);
    draw_preview_row(c, blocks, " " + side, 16, 1);
    draw_preview_row(c, blocks, " " + side, 21, 1);
    draw_preview_row(c, blocks, " " + bottom, 26, 1);
    Pixels px = lit(c);
    // Closed: every pixel of the outline has at least two neighbours.
    for (auto [x, y] : px) {
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) n += (dx || dy) && px.count({x + dx, y + dy});
      EXPECT_GE(n, 2) << pen << ": loose end at " << x << "," << y;
    }
    // One piece: everything reachable from the top-left corner.
    Pixels seen;
    std::vector<std::pair<int, int>> todo = {*px.begin()};
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      // Drops places without ink and those already visited, which is what ends the search. So seen
      // holds only pixels of px, and equal sizes below mean that everything was reached.
      if (!px.count({x, y}) || !seen.insert({x, y}).second) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) todo.push_back({x + dx, y + dy});
    }
    EXPECT_EQ(seen.size(), px.size()) << pen;
  }
}

TEST(PreviewRows, TheRowTextJoinsTheUsedColumnsWithoutTrailingBlanks) {
  CellSet set = blank_sheet({{4, 2, 0}, {3, 2, 0}, {5, 2, 0}});
  set.at(7, 1).display = "  ab";
  set.at(7, 2).display = "c  ";
  set.at(7, 4).display = "not used";  // beyond the first unused column
  // Leading blanks are content and stay; the two blanks after "c" and the empty third column go.
  EXPECT_EQ(preview_row_text(set, 7), "  abc");
  EXPECT_EQ(preview_row_text(set, 8), "");
}

TEST(PreviewPage, TheWindowIsFilledFramedAndHoldsTheRowsFromItsTop) {
  // Seven columns of 11 characters make the full row of 77 that the last checks need.
  CellSet set = blank_sheet({{11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}});
  set.at(34, 1).display = "A          ";
  set.at(35, 1).display = "x          ";
  for (int c = 1; c <= 7; ++c) set.at(40, c).display = std::string(11, 'X');  // a full row of 77
  Canvas c = ega();
  const PreviewBlocks blocks = preview_blocks(1);
  draw_preview_page(c, blocks, set, 34, 99, 1);

  EXPECT_EQ(c.pixel(kPageLeft - 1, 100), kPageFrameColour);
  EXPECT_EQ(c.pixel(kPageRight + 1, 100), kPageFrameColour);
  EXPECT_EQ(c.pixel(100, kPageTop - 1), kPageFrameColour);
  EXPECT_EQ(c.pixel(100, kPageBottom + 1), kPageFrameColour);
  EXPECT_EQ(c.pixel(kPageLeft, kPageTop), kPageColour);
  EXPECT_EQ(c.pixel(kPageRight, kPageBottom), kPageColour);
  // One pixel further out is background again, so the frame is a single pixel wide.
  EXPECT_EQ(c.pixel(kPageLeft - 2, 100), 0);

  // Row 34, the first of the range, at y = 11 of the page; row 35 below it.
  auto ink_at = [&](int x, int y) { return c.pixel(kPageLeft + x, kPageTop + y) == 1; };
  EXPECT_TRUE(ink_at(31, 11) && ink_at(33, 14)) << "tall block of A";
  // Row 35 starts at y = 16, but a short block leaves the top line of its cell free and begins at
  // 17.
  EXPECT_FALSE(ink_at(31, 16));
  EXPECT_TRUE(ink_at(31, 17) && ink_at(33, 19)) << "short block of x";
  // Row 40 is the seventh: y = 6 + 5 · 7. Its 77th character still stands on
  // the page, which is 350 pixels wide for it: one 330 wide would end at
  // x 329 of the page and cut the last characters of every full row.
  EXPECT_TRUE(ink_at(27 + 4 * 77, 41) && ink_at(27 + 4 * 77 + 2, 44));
  // The 77th block starts at 27 + 308 = 335 and covers 335 to 337, so 338 must show the page
  // again.
  EXPECT_EQ(c.pixel(kPageLeft + 27 + 4 * 77 + 3, kPageTop + 41), kPageColour);
}

}  // namespace
