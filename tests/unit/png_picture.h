#pragma once
// A PNG read back as 0xRRGGBB pixels, for tests that look at what was drawn.
#include <png.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

struct PngPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &bytes[static_cast<size_t>((y * width + x) * 3)];
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

// Empty (width 0) when the file is no PNG.
inline PngPicture read_png(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  PngPicture out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.bytes.data(), 0, nullptr)) out = {};
  png_image_free(&image);
  return out;
}
