#pragma once
// Sixel graphics: an image of palette indices as the DCS sequence that
// VT340-compatible terminals draw from the cursor position.
#include <cstdint>
#include <string>
#include <vector>

struct SixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;   // row by row, indices into palette
  std::vector<uint32_t> palette;  // 24-bit colours, at most 256
};

// Only the colours the image uses are defined; pixels are opaque, and the
// rows a last band of six has beyond the height are left as they were.
std::string sixel_sequence(const SixelImage& image);
