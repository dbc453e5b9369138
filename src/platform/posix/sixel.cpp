/*
 * Encodes an indexed image as one sixel string: a header with the size, the colours in use, then
 * bands of six rows. Each band is drawn once for every colour found in it, as run-length coded
 * columns in which one character holds six vertical pixels.
 */
#include "platform/posix/sixel.h"

#include <charconv>

namespace {

void append_int(std::string& out, int value) {
  char buf[12];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

// A run of one sixel character; runs of four or more are shorter repeated.
void append_run(std::string& out, char sixel, int count) {
  if (count <= 0) return;
  // "!4~" takes three characters instead of four, while "!3~" would save nothing.
  if (count >= 4) {
    out += '!';
    append_int(out, count);
    out += sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

}  // namespace

std::string sixel_sequence(const SixelImage& image) {
  const int w = image.width;
  const int h = image.height;
  const int colours = static_cast<int>(image.palette.size());
  std::string out = "\x1bP0;1;0q\"1;1;";
  append_int(out, w);
  out += ';';
  append_int(out, h);

  std::vector<bool> used(static_cast<size_t>(colours), false);
  // Indices beyond the palette are passed over here and in the bands, so those pixels are not
  // drawn.
  for (uint8_t p : image.pixels)
    if (p < colours) used[p] = true;
  for (int c = 0; c < colours; ++c) {
    if (!used[static_cast<size_t>(c)]) continue;
    const uint32_t rgb = image.palette[static_cast<size_t>(c)];
    out += '#';
    append_int(out, c);
    out += ";2;";
    // Sixel colours are percentages.
    append_int(out, static_cast<int>(((rgb >> 16 & 0xFF) * 100 + 127) / 255));
    out += ';';
    // Adding 127 rounds to the nearest: 0xAA gives 17127 / 255 = 67, where plain division would
    // give 66.
    append_int(out, static_cast<int>(((rgb >> 8 & 0xFF) * 100 + 127) / 255));
    out += ';';
    append_int(out, static_cast<int>(((rgb & 0xFF) * 100 + 127) / 255));
  }

  std::vector<uint8_t> bits(static_cast<size_t>(w));
  for (int top = 0; top < h; top += 6) {
    if (top > 0) out += '-';
    std::vector<bool> in_band(static_cast<size_t>(colours), false);
    for (int y = top; y < top + 6 && y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t p = image.pixels[static_cast<size_t>(y * w + x)];
        if (p < colours) in_band[p] = true;
      }
    bool first = true;
    for (int c = 0; c < colours; ++c) {
      if (!in_band[static_cast<size_t>(c)]) continue;
      for (int x = 0; x < w; ++x) {
        uint8_t b = 0;
        // Bit 0 is the band's top row. A colour in the first and third rows gives 1 + 4 = 5, sent
        // as '?' + 5 = 'D'.
        for (int i = 0; i < 6 && top + i < h; ++i)
          if (image.pixels[static_cast<size_t>((top + i) * w + x)] == c) b |= static_cast<uint8_t>(1 << i);
        bits[static_cast<size_t>(x)] = b;
      }
      int end = w;
      while (end > 0 && bits[static_cast<size_t>(end - 1)] == 0) --end;  // nothing to draw at the right
      // '$' goes back to the left edge of the same band, so each further colour fills in pixels
      // the earlier ones left out.
      if (!first) out += '$';
      first = false;
      out += '#';
      append_int(out, c);
      for (int x = 0; x < end;) {
        int run = 1;
        while (x + run < end && bits[static_cast<size_t>(x + run)] == bits[static_cast<size_t>(x)]) ++run;
        append_run(out, static_cast<char>('?' + bits[static_cast<size_t>(x)]), run);
        x += run;
      }
    }
  }
  out += "\x1b\\";
  return out;
}
