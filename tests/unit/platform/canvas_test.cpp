/*
 * Calls the canvas's drawing methods and reads the result back as single pixels, as the set of lit
 * pixels, as text positions and through the version counter. A mode comes first: it fixes size,
 * colours and text columns and resets the background to black. Coordinates are then moved and
 * clipped by the viewport, and colours are cut to what the mode can store. Text lives in a layer
 * of its own, apart from the pixels, and both survive the return to text mode.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include "canvas_pixels.h"

#include <cstdlib>
#include <set>
#include <utility>

namespace {


TEST(Canvas, EachModeHasItsSizeAndCutsColoursToItsPlanes) {
  struct Case {
    GraphicsMode mode;
    int width, height, colours, text_cols;
    int colour, stored;
  };
  // A colour keeps only the bits the mode has: in ega16, 17 & 15 = 1; in cga4, 7 & 3 = 3. With two
  // colours just the lowest bit counts, so 15 is stored as 1 and 2 as 0.
  const Case cases[] = {
      {GraphicsMode::ega16, 640, 350, 16, 80, 15, 15},  {GraphicsMode::ega16, 640, 350, 16, 80, 17, 1},
      {GraphicsMode::ega_mono, 640, 350, 2, 80, 15, 1}, {GraphicsMode::ega_mono, 640, 350, 2, 80, 2, 0},
      {GraphicsMode::hercules, 720, 348, 2, 80, 2, 0},  {GraphicsMode::hercules, 720, 348, 2, 80, 1, 1},
      {GraphicsMode::cga4, 320, 200, 4, 40, 7, 3},
  };
  for (const Case& k : cases) {
    Canvas c;
    ASSERT_TRUE(c.set_mode(k.mode));
    EXPECT_TRUE(c.active());
    EXPECT_EQ(c.width(), k.width);
    EXPECT_EQ(c.height(), k.height);
    EXPECT_EQ(c.colours(), k.colours);
    EXPECT_EQ(c.text_cols(), k.text_cols);
    // The far corner is the last valid pixel, so a canvas smaller than its stated size would lose
    // the point.
    c.point(k.width - 1, k.height - 1, k.colour);
    EXPECT_EQ(c.pixel(k.width - 1, k.height - 1), k.stored) << "mode " << int(k.mode) << " colour " << k.colour;
    c.text(1, 1, "A", k.colour);
    EXPECT_EQ(c.text_at(1, 1).colour, k.stored);
  }
}

TEST(Canvas, ShownColoursFollowTheModeAndTheBackgroundRegister) {
  Canvas c = ega();
  c.set_background(1);
  EXPECT_EQ(c.shown_colour(0), 1);  // only pixel value 0 is the background
  EXPECT_EQ(c.shown_colour(1), 1);
  EXPECT_EQ(c.shown_colour(15), 15);
  c.set_mode(GraphicsMode::ega16);
  EXPECT_EQ(c.shown_colour(0), 0) << "a new mode starts black";

  c.set_mode(GraphicsMode::hercules);
  c.set_background(1);  // no palette in a two-colour mode
  EXPECT_EQ(c.shown_colour(0), 0);
  EXPECT_EQ(c.shown_colour(1), 15);
  c.set_mode(GraphicsMode::cga4);
  EXPECT_EQ(c.shown_colour(1), 11);
  EXPECT_EQ(c.shown_colour(3), 15);
}

TEST(Canvas, AModeThatIsNotAvailableChangesNothing) {
  Canvas c = ega();
  c.point(3, 3, 5);
  // Taken after the point is drawn: the refused mode must neither clear the picture nor count as a
  // change.
  uint64_t version = c.version();
  c.set_available(GraphicsMode::ega_mono, false);
  EXPECT_FALSE(c.set_mode(GraphicsMode::ega_mono));
  EXPECT_EQ(c.mode(), GraphicsMode::ega16);
  EXPECT_EQ(c.pixel(3, 3), 5);
  EXPECT_EQ(c.version(), version);
}

TEST(Canvas, LinesIncludeBothEndsAndStepWithoutGaps) {
  const std::pair<int, int> ends[] = {{150, 100}, {50, 100}, {100, 130}, {100, 70}, {130, 110},
                                      {70, 90},   {105, 140}, {95, 60},  {100, 100}};
  for (auto [x2, y2] : ends) {
    Canvas c = ega();
    c.line(100, 100, x2, y2, 4);
    Pixels p = lit(c);
    EXPECT_TRUE(p.count({100, 100}));
    EXPECT_TRUE(p.count({x2, y2}));
    // One pixel for each step along the longer axis, plus the start: to (130, 110) that is 30 + 1
    // = 31. The line to its own start is a single pixel.
    EXPECT_EQ(static_cast<int>(p.size()), std::max(std::abs(x2 - 100), std::abs(y2 - 100)) + 1)
        << "to " << x2 << "," << y2;
    for (auto [x, y] : p) {
      // A line of one pixel has no neighbour to find and passes as connected.
      bool neighbour = p.size() == 1;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && p.count({x + dx, y + dy})) neighbour = true;
      EXPECT_TRUE(neighbour) << "isolated pixel " << x << "," << y;
    }
  }
}

TEST(Canvas, TheViewportMovesTheOriginAndClipsEveryPrimitive) {
  Canvas c = ega();
  // Both corners belong to the viewport, so it holds 10 × 10 pixels, the 100 counted after the
  // fill.
  c.set_viewport(20, 2, 29, 11);
  c.point(0, 0, 1);
  EXPECT_EQ(c.pixel(20, 2), 1);
  // Row 5 of the viewport is row 2 + 5 = 7 of the screen. pixel() takes screen coordinates and
  // ignores the viewport, so the loop can look at both sides of it.
  c.line(-5, 5, 50, 5, 2);
  for (int x = 15; x < 40; ++x) EXPECT_EQ(c.pixel(x, 7), x >= 20 && x <= 29 ? 2 : 0) << x;
  c.fill_circle(5, 5, 30, 3, 1.0);
  c.put_block(-1, -1, PixelBlock::filled(3, 3, 4));
  c.fill(9);
  for (auto [x, y] : lit(c)) {
    EXPECT_GE(x, 20);
    EXPECT_LE(x, 29);
    EXPECT_GE(y, 2);
    EXPECT_LE(y, 11);
  }
  EXPECT_EQ(lit(c).size(), 100u);
  c.reset_viewport();
  c.point(0, 0, 1);
  EXPECT_EQ(c.pixel(0, 0), 1);
}

TEST(Canvas, BoxDrawsTheOutlineAndFillBoxTheArea) {
  Canvas c = ega();
  c.box(10, 20, 13, 22, 1);
  EXPECT_EQ(lit(c), (Pixels{{10, 20}, {11, 20}, {12, 20}, {13, 20}, {10, 21}, {13, 21},
                            {10, 22}, {11, 22}, {12, 22}, {13, 22}}));
  Canvas f = ega();
  f.fill_box(13, 22, 10, 20, 1);  // corners in either order
  // Columns 10 to 13 and rows 20 to 22, edges included: 4 × 3 = 12.
  EXPECT_EQ(lit(f).size(), 12u);
}

TEST(Canvas, CirclesReachTheirRadiusAlongTheLongerAxisAndAspectShortensTheOther) {
  struct Case {
    double aspect;
    int rx, ry;
  };
  // The aspect is height over width. Below 1 it shortens the height, 40 * 0.62 = 24.8, rounded to
  // 25; above 1 it shortens the width, 40 / 2 = 20.
  const Case cases[] = {{1.0, 40, 40}, {0.5, 40, 20}, {2.0, 20, 40}, {0.62, 40, 25}};
  for (const Case& k : cases) {
    Canvas c = ega();
    c.circle(200, 150, 40, 5, k.aspect);
    Pixels p = lit(c);
    int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
    for (auto [x, y] : p) {
      min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      // Mirroring at the centre (200, 150) turns x into 400 - x and y into 300 - y.
      EXPECT_TRUE(p.count({400 - x, y}) && p.count({x, 300 - y})) << "symmetric";
    }
    EXPECT_EQ(max_x - 200, k.rx) << k.aspect;
    EXPECT_EQ(200 - min_x, k.rx);
    EXPECT_EQ(max_y - 150, k.ry);
    EXPECT_EQ(150 - min_y, k.ry);
    EXPECT_FALSE(p.count({200, 150}));

    Canvas f = ega();
    f.fill_circle(200, 150, 40, 5, k.aspect);
    Pixels filled = lit(f);
    EXPECT_TRUE(filled.count({200, 150}));
    for (auto px : p) EXPECT_TRUE(filled.count(px)) << "the filled circle covers its outline";
  }
}

TEST(Canvas, TheDefaultAspectMakesCirclesRoundOnAFourToThreeScreen) {
  Canvas c = ega();
  EXPECT_NEAR(c.default_aspect(), 4.0 / 3.0 * 350 / 640, 1e-9);
  c.set_mode(GraphicsMode::cga4);
  EXPECT_NEAR(c.default_aspect(), 4.0 / 3.0 * 200 / 320, 1e-9);
}

TEST(Canvas, BlocksCopyOutAndBackWithSetOrExclusiveOr) {
  Canvas c = ega();
  c.point(10, 10, 3);
  c.point(12, 11, 6);
  PixelBlock b = c.get_block(10, 10, 12, 11);
  ASSERT_EQ(b.width, 3);
  ASSERT_EQ(b.height, 2);
  c.put_block(100, 50, b);
  EXPECT_EQ(c.pixel(100, 50), 3);
  EXPECT_EQ(c.pixel(102, 51), 6);
  EXPECT_EQ(c.pixel(101, 50), 0);

  c.fill_box(200, 200, 202, 201, 5);
  c.put_block(200, 200, b, PutMode::xor_);
  // 5 ^ 3 is 6. A 0 in the block leaves the 5 beside it alone, and putting the same block a second
  // time restores the area.
  EXPECT_EQ(c.pixel(200, 200), 5 ^ 3);
  EXPECT_EQ(c.pixel(201, 200), 5);
  c.put_block(200, 200, b, PutMode::xor_);
  EXPECT_EQ(c.pixel(200, 200), 5);

  // Columns 638 to 641 run over the last one, 639, yet the block keeps the full size asked for.
  PixelBlock edge = c.get_block(638, 348, 641, 351);  // past the screen reads 0
  EXPECT_EQ(edge.width, 4);
  EXPECT_EQ(edge.at(3, 3), 0);
}

TEST(Canvas, TextGoesToTextPositionsAndIsCutAtTheRightEdge) {
  Canvas c = ega();
  // Columns 78 to 80 take A, B and C; D would need column 81 and is dropped. text_row gives a
  // space for the untouched column 77, although its stored character is 0.
  c.text(7, 78, "ABCD", 15);
  EXPECT_EQ(c.text_row(7, 77, 4), " ABC");
  EXPECT_EQ(c.text_at(7, 78), (CanvasText{'A', 15}));
  EXPECT_EQ(c.text_at(7, 77).ch, 0) << "untouched positions stay empty";
  EXPECT_EQ(c.text_at(26, 1).ch, 0);
  EXPECT_TRUE(lit(c).empty()) << "text is not drawn into the pixels";
  c.clear(0);
  EXPECT_EQ(c.text_row(7, 77, 4), "    ");
}

TEST(Canvas, EveryChangeCountsAndLeavingKeepsThePicture) {
  Canvas c = ega();
  uint64_t v = c.version();
  c.point(1, 1, 1);
  EXPECT_GT(c.version(), v);
  v = c.version();
  c.text(1, 1, "x", 1);
  EXPECT_GT(c.version(), v);
  c.set_text_mode();
  EXPECT_FALSE(c.active());
  EXPECT_EQ(c.pixel(1, 1), 1);
  EXPECT_EQ(c.text_at(1, 1).ch, 'x');
}

}  // namespace
