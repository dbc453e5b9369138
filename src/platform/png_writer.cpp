/*
 * Encodes the canvas's pixel layer as PNG, either straight to a file or into a string. Both ways
 * start from rgb_image, which packs the pixels and fills in libpng's description of them. Text on
 * the canvas is not drawn.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace {

// The pixels as RGB bytes, and the image that describes them.
struct RgbImage {
  std::vector<uint8_t> rgb;
  png_image image;
  // Bytes from one row to the next; rows are packed without padding.
  int stride;
};

RgbImage rgb_image(const Canvas& canvas) {
  const int w = canvas.width();
  const int h = canvas.height();
  RgbImage out{std::vector<uint8_t>(static_cast<size_t>(w * h * 3)), {}, w * 3};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = dos_rgb(canvas.shown_colour(canvas.pixel(x, y)));
      // Three bytes a pixel, row by row: at width 640, pixel (2, 1) starts at byte 1926.
      uint8_t* p = &out.rgb[static_cast<size_t>((y * w + x) * 3)];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }
  // libpng's simplified API needs the structure zeroed before version and size are set.
  std::memset(&out.image, 0, sizeof out.image);
  out.image.version = PNG_IMAGE_VERSION;
  out.image.width = static_cast<png_uint_32>(w);
  out.image.height = static_cast<png_uint_32>(h);
  out.image.format = PNG_FORMAT_RGB;
  return out;
}

}  // namespace

bool write_png(const Canvas& canvas, const std::filesystem::path& path) {
  RgbImage i = rgb_image(canvas);
  int ok = png_image_write_to_file(&i.image, path.c_str(), 0, i.rgb.data(), i.stride, nullptr);
  png_image_free(&i.image);
  return ok != 0;
}

std::string png_bytes(const Canvas& canvas) {
  RgbImage i = rgb_image(canvas);
  png_alloc_size_t size = 0;
  std::string bytes;
  // A null buffer makes this a measuring pass that sets size for the real one.
  if (png_image_write_to_memory(&i.image, nullptr, &size, 0, i.rgb.data(), i.stride, nullptr)) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&i.image, bytes.data(), &size, 0, i.rgb.data(), i.stride, nullptr)) bytes.clear();
    bytes.resize(size);
  }
  png_image_free(&i.image);
  return bytes;
}
