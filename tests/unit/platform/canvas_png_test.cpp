/*
 * Draws on a canvas, writes it to a temporary PNG file and reads that back, so the colours
 * compared are those a viewer of the picture would get. The mode is set before the background and
 * the drawing, and each picture file is removed before its pixels are checked, so a failed check
 * leaves no file behind. A path that cannot be written has to give false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/canvas.h"
#include "platform/png/png_writer.h"
#include "png_picture.h"

namespace {

// The random number keeps test runs at the same time from writing to one another's file.
std::filesystem::path temp_png(const char* name) {
  std::random_device rd;
  return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(rd()) + ".png");
}

TEST(CanvasPng, EveryPixelIsWrittenInTheColourItShows) {
  struct Case {
    GraphicsMode mode;
    int value;
    uint32_t rgb;
  };
  const Case cases[] = {{GraphicsMode::ega16, 1, 0x0000AA}, {GraphicsMode::ega16, 14, 0xFFFF55},
                        {GraphicsMode::hercules, 1, 0xFFFFFF}, {GraphicsMode::cga4, 2, 0xFF55FF}};
  for (const Case& k : cases) {
    Canvas c;
    c.set_mode(k.mode);
    c.set_background(6);
    // The last column shows whether a row is written to its full width.
    c.point(c.width() - 1, 3, k.value);
    auto path = temp_png("zellwerk-canvas-");
    ASSERT_TRUE(write_png(c, path));
    PngPicture png = read_png(path);
    std::filesystem::remove(path);
    ASSERT_EQ(png.width, c.width());
    ASSERT_EQ(png.height, c.height());
    EXPECT_EQ(png.at(c.width() - 1, 3), k.rgb);
    // Pixel value 0 shows the background, and the canvas is asked for that colour so that the
    // check holds in each mode.
    EXPECT_EQ(png.at(0, 0), dos_rgb(c.shown_colour(0)));
  }
}

// Text of the graphics screen shows in the picture as on the screen: its
// glyph in the text's colour on pixel value 0, over whatever was drawn.
TEST(CanvasPng, TextShowsInItsCellOverThePixels) {
  constexpr uint32_t kBackground = 0xAA5500, kText = 0xFFFFFF, kDrawn = 0x0000AA;
  Canvas c;
  c.set_mode(GraphicsMode::ega16);
  c.set_background(6);
  c.fill_box(0, 0, 639, 349, 1);
  // Row 2 and column 3 count from 1 in cells of 8 by 14 pixels: x starts at (3 - 1) * 8 = 16 and y
  // at (2 - 1) * 14 = 14.
  c.text(2, 3, "E", 15);  // the cell of x 16 to 23, y 14 to 27
  auto path = temp_png("zellwerk-canvas-text-");
  ASSERT_TRUE(write_png(c, path));
  PngPicture png = read_png(path);
  std::filesystem::remove(path);
  EXPECT_EQ(png.at(15, 16), kDrawn) << "left of the cell";
  EXPECT_EQ(png.at(24, 16), kDrawn) << "right of the cell";
  EXPECT_EQ(png.at(16, 14), kBackground) << "the cell's blank top row";
  for (int x = 17; x <= 22; ++x) EXPECT_EQ(png.at(x, 16), kText) << "the E's top bar at x " << x;
  EXPECT_EQ(png.at(17, 20), kText) << "its stem";
  EXPECT_EQ(png.at(20, 18), kBackground) << "inside the E";
}

TEST(CanvasPng, AnUnwritablePathIsAFailure) {
  Canvas c;
  c.set_mode(GraphicsMode::ega16);
  EXPECT_FALSE(write_png(c, "/nonexistent-directory/x.png"));
}

}  // namespace
