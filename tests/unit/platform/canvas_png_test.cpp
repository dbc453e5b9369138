#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/canvas.h"
#include "platform/png_writer.h"

namespace {

struct Rgb {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &bytes[static_cast<size_t>((y * width + x) * 3)];
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

Rgb read_png(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Rgb out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr)) out = {};
  return out;
}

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
    Rgb png = read_png(path);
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
