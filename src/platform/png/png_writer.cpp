/*
 * Flattens both canvas layers into packed RGB rows and has libpng encode them in memory. Each
 * pixel is first resolved to a colour value, then to RGB. An empty string carries an encoding
 * failure to write_png, which then leaves the file alone.
 */
#include "platform/png/png_writer.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/file_output.h"
#include "platform/png/text_font.h"

namespace {

// What the screen shows at a pixel: the text layer's glyph on pixel value 0
// where text was written, the pixel layer elsewhere.
uint8_t shown_value(const Canvas& canvas, int x, int y) {
  // With 640 x 350 pixels and 80 x 25 cells a cell is 8 x 14, so pixel (17, 30) is row 3, column
  // 3, bit 1 of glyph row 2.
  const int cell_width = canvas.width() / canvas.text_cols();
  const int cell_height = canvas.height() / canvas.text_rows();
  const int row = y / cell_height + 1;
  const int col = x / cell_width + 1;
  // Pixels left over when the size does not divide evenly lie past the last cell and have no text.
  if (row > canvas.text_rows() || col > canvas.text_cols()) return canvas.pixel(x, y);
  const CanvasText& text = canvas.text_at(row, col);
  if (text.ch == 0) return canvas.pixel(x, y);
  const int bit = x % cell_width;
  // Cell columns beyond the glyph's eight stay background.
  const bool lit = bit < kGlyphColumns && (glyph_row(text.ch, y % cell_height) & (0x80 >> bit));
  return lit ? text.colour : 0;
}

}  // namespace

std::string png_bytes(const Canvas& canvas) {
  const int w = canvas.width();
  const int h = canvas.height();
  std::vector<uint8_t> rgb(static_cast<size_t>(w * h * 3));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = dos_rgb(canvas.shown_colour(shown_value(canvas, x, y)));
      uint8_t* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
      p[0] = static_cast<uint8_t>(c >> 16);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c);
    }

  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  std::string bytes;
  // Without a buffer libpng only reports the size needed; the second call fills it.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), w * 3, nullptr)) {
    bytes.resize(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), w * 3, nullptr)) size = 0;
    bytes.resize(size);
  }
  png_image_free(&image);
  return bytes;
}

bool write_png(const Canvas& canvas, const std::filesystem::path& path) {
  // Made in memory, then written as every file is.
  std::string bytes = png_bytes(canvas);
  return !bytes.empty() && write_whole_file(path, bytes);
}
