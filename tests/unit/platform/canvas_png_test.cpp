#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/canvas.h"
#include "platform/png/png_writer.h"
#include "png_picture.h"

namespace {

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
    c.point(c.width() - 1, 3, k.value);
    c.text(1, 1, "text is not part of the pixels", 15);
    auto path = temp_png("zellwerk-canvas-");
    ASSERT_TRUE(write_png(c, path));
    PngPicture png = read_png(path);
    std::filesystem::remove(path);
    ASSERT_EQ(png.width, c.width());
    ASSERT_EQ(png.height, c.height());
    EXPECT_EQ(png.at(c.width() - 1, 3), k.rgb);
    EXPECT_EQ(png.at(0, 0), dos_rgb(c.shown_colour(0)));
  }
}

TEST(CanvasPng, AnUnwritablePathIsAFailure) {
  Canvas c;
  c.set_mode(GraphicsMode::ega16);
  EXPECT_FALSE(write_png(c, "/nonexistent-directory/x.png"));
}

}  // namespace
