/*
 * Keeps a graphics screen in memory as one byte per pixel, with a separate grid of text characters
 * beside it. set_mode must succeed first, since it sizes both; until then drawing finds empty
 * buffers and does nothing. Shapes take coordinates relative to the viewport, add its corner and
 * end in plot or span, which do the clipping. The pixels hold colour values of the mode, and
 * shown_colour turns them into DOS colours only for display. Drawing raises version_, even when
 * clipping left no pixel changed.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The four-colour mode's bright palette: black, cyan, magenta, white.
constexpr std::array<int, 4> kCgaPalette = {0, 11, 13, 15};

const CanvasText kNoText{};

}  // namespace

uint32_t dos_rgb(int colour) { return kVgaPalette[static_cast<size_t>(colour & 15)]; }

// A negative width or height gives an empty block, so the pixel count cannot turn negative.
PixelBlock PixelBlock::filled(int width, int height, int colour) {
  PixelBlock b;
  b.width = std::max(width, 0);
  b.height = std::max(height, 0);
  b.pixels.assign(static_cast<size_t>(b.width * b.height), static_cast<uint8_t>(colour & 15));
  return b;
}

bool Canvas::set_mode(GraphicsMode mode) {
  if (!available(mode)) return false;
  mode_ = mode;
  // The sizes and the viewport below are taken from info_, so it has to be set first. A refused
  // mode has already returned and leaves the old picture as it was.
  info_ = mode_info(mode);
  active_ = true;
  pixels_.assign(static_cast<size_t>(info_.width * info_.height), 0);
  texts_.assign(static_cast<size_t>(info_.text_cols * info_.text_rows), CanvasText{});
  background_ = 0;
  reset_viewport();
  ++version_;
  return true;
}

// Pixels and texts stay in memory; only a new set_mode or clear wipes them.
void Canvas::set_text_mode() {
  active_ = false;
  ++version_;
}

void Canvas::set_available(GraphicsMode mode, bool available) { available_[static_cast<size_t>(mode)] = available; }
bool Canvas::available(GraphicsMode mode) const { return available_[static_cast<size_t>(mode)]; }

void Canvas::set_background(int colour) {
  background_ = colour & 15;
  ++version_;
}

// With 16 colours only value 0 follows the background. With four, value 2 shows as colour 13;
// otherwise the lowest bit chooses between white and black.
int Canvas::shown_colour(int value) const {
  switch (info_.colours) {
    case 16: return value == 0 ? background_ : value & 15;
    case 4: return kCgaPalette[static_cast<size_t>(value & 3)];
    default: return (value & 1) ? 15 : 0;
  }
}

// The corners may come in either order and are pulled onto the screen, so the viewport keeps at
// least one pixel: in a mode 320 wide, x from 400 to 500 becomes 319 to 319.
void Canvas::set_viewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  view_ = {std::clamp(x1, 0, info_.width - 1), std::clamp(y1, 0, info_.height - 1), std::clamp(x2, 0, info_.width - 1),
           std::clamp(y2, 0, info_.height - 1)};
}

void Canvas::reset_viewport() { view_ = {0, 0, info_.width - 1, info_.height - 1}; }

// Takes screen coordinates, with the viewport corner already added by the caller.
void Canvas::plot(int x, int y, uint8_t value) {
  if (x < view_.x1 || x > view_.x2 || y < view_.y1 || y > view_.y2 || pixels_.empty()) return;
  pixels_[static_cast<size_t>(y * info_.width + x)] = value;
}

void Canvas::span(int y, int x1, int x2, uint8_t value) {
  if (y < view_.y1 || y > view_.y2 || pixels_.empty()) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, view_.x1);
  x2 = std::min(x2, view_.x2);
  if (x1 > x2) return;
  auto row = pixels_.begin() + y * info_.width;
  std::fill(row + x1, row + x2 + 1, value);
}

void Canvas::point(int x, int y, int colour) {
  plot(x + view_.x1, y + view_.y1, cut(colour));
  ++version_;
}

// Bresenham's line: err tells which axis must step next, and both may step at once. From (0,0) to
// (4,2) it sets (0,0), (1,1), (2,1), (3,2) and (4,2). Clipping is left to plot for each pixel, so
// a line that starts outside the viewport keeps its slope.
void Canvas::line(int x1, int y1, int x2, int y2, int colour) {
  const uint8_t v = cut(colour);
  x1 += view_.x1;
  x2 += view_.x1;
  y1 += view_.y1;
  y2 += view_.y1;
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(x1, y1, v);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  ++version_;
}

void Canvas::box(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x1, y2, x2, y2, colour);
  line(x1, y1, x1, y2, colour);
  line(x2, y1, x2, y2, colour);
}

void Canvas::fill_box(int x1, int y1, int x2, int y2, int colour) {
  // Only the rows need sorting for the loop; span sorts x itself.
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) span(y + view_.y1, x1 + view_.x1, x2 + view_.x1, cut(colour));
  ++version_;
}

double Canvas::default_aspect() const {
  // Pixels of a 4:3 screen are (4/3) · height / width times as wide as tall.
  return 4.0 / 3.0 * info_.height / info_.width;
}

// The midpoint ellipse: calls plot_pair(dx, dy) for the points (± dx, ± dy)
// around the centre, one quadrant, in order, so that the outline has no gaps.
template <typename Plot>
void Canvas::ellipse(int radius, double aspect, Plot plot_pair) {
  if (radius < 0) return;
  if (!(aspect > 0)) aspect = 1;
  long rx = radius;
  long ry = radius;
  // The radius holds along the longer axis and the other one shrinks: radius 100 gives 100 by 50
  // for aspect 0.5 and 50 by 100 for aspect 2.
  if (aspect < 1) {
    ry = std::lround(radius * aspect);
  } else {
    rx = std::lround(radius / aspect);
  }
  // A flat ellipse is a straight line, which the stepping below could not trace: one of the two
  // loops draws it, the other adds just a single point.
  if (rx == 0 || ry == 0) {
    for (long y = 0; y <= ry; ++y) plot_pair(static_cast<int>(rx), static_cast<int>(y));
    for (long x = 0; x <= rx; ++x) plot_pair(static_cast<int>(x), 0);
    return;
  }
  const double rx2 = static_cast<double>(rx * rx);
  const double ry2 = static_cast<double>(ry * ry);
  long x = 0;
  long y = ry;
  double px = 0;
  double py = 2 * rx2 * static_cast<double>(y);
  double p = ry2 - rx2 * static_cast<double>(ry) + rx2 / 4;
  // The flatter part, from the top: x moves at each step, and p, the ellipse equation at the
  // midpoint between the two candidate pixels, decides whether y drops too. px and py are the
  // slope terms; once px reaches py the outline is steeper than 45 degrees.
  while (px < py) {
    plot_pair(static_cast<int>(x), static_cast<int>(y));
    ++x;
    px += 2 * ry2;
    if (p < 0) {
      p += ry2 + px;
    } else {
      --y;
      py -= 2 * rx2;
      p += ry2 + px - py;
    }
  }
  const double xh = static_cast<double>(x) + 0.5;
  const double ym = static_cast<double>(y - 1);
  // In the steep part y moves at each step, so p is computed afresh for a midpoint half a column
  // to the right and one row down. For radius 2 and aspect 1 the two parts give (0,2), (1,2) and
  // then (2,1), (2,0).
  p = ry2 * xh * xh + rx2 * ym * ym - rx2 * ry2;
  while (y >= 0) {
    plot_pair(static_cast<int>(x), static_cast<int>(y));
    --y;
    py -= 2 * rx2;
    if (p > 0) {
      p += rx2 - py;
    } else {
      ++x;
      px += 2 * ry2;
      p += rx2 - py + px;
    }
  }
}

void Canvas::circle(int cx, int cy, int radius, int colour, double aspect) {
  const uint8_t v = cut(colour);
  const int ox = cx + view_.x1;
  const int oy = cy + view_.y1;
  // One quadrant is mirrored into four. Points on an axis are set twice, which does no harm
  // because plot overwrites.
  ellipse(radius, aspect, [&](int dx, int dy) {
    plot(ox + dx, oy + dy, v);
    plot(ox - dx, oy + dy, v);
    plot(ox + dx, oy - dy, v);
    plot(ox - dx, oy - dy, v);
  });
  ++version_;
}

void Canvas::fill_circle(int cx, int cy, int radius, int colour, double aspect) {
  const uint8_t v = cut(colour);
  const int ox = cx + view_.x1;
  const int oy = cy + view_.y1;
  // Each outline point becomes a full row between its mirror images. Near the top several points
  // share a row, and the widest span, drawn last, covers the others.
  ellipse(radius, aspect, [&](int dx, int dy) {
    span(oy + dy, ox - dx, ox + dx, v);
    span(oy - dy, ox - dx, ox + dx, v);
  });
  ++version_;
}

void Canvas::fill(int colour) {
  for (int y = view_.y1; y <= view_.y2; ++y) span(y, view_.x1, view_.x2, cut(colour));
  ++version_;
}

// Unlike fill, this ignores the viewport and removes the texts as well.
void Canvas::clear(int colour) {
  std::fill(pixels_.begin(), pixels_.end(), cut(colour));
  std::fill(texts_.begin(), texts_.end(), CanvasText{});
  ++version_;
}

PixelBlock Canvas::get_block(int x1, int y1, int x2, int y2) const {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Both corners belong to the block, hence the + 1: x from 10 to 19 is 10 wide. Reading is not
  // clipped to the viewport, and pixels off the screen come back as 0.
  PixelBlock b = PixelBlock::filled(x2 - x1 + 1, y2 - y1 + 1, 0);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      b.pixels[static_cast<size_t>(y * b.width + x)] = pixel(x1 + x + view_.x1, y1 + y + view_.y1);
  return b;
}

void Canvas::put_block(int x, int y, const PixelBlock& block, PutMode mode) {
  const int ox = x + view_.x1;
  const int oy = y + view_.y1;
  for (int by = 0; by < block.height; ++by)
    for (int bx = 0; bx < block.width; ++bx) {
      uint8_t v = cut(block.at(bx, by));
      // Putting the same block twice in this mode restores the picture: 5 ^ 3 = 6 and 6 ^ 3 = 5.
      if (mode == PutMode::xor_) v = static_cast<uint8_t>(v ^ pixel(ox + bx, oy + by));
      plot(ox + bx, oy + by, v);
    }
  ++version_;
}

// Rows and columns count from 1 over the whole screen, whatever the viewport. Text that starts too
// far left loses its beginning: "ABCD" at column -1 shows "CD" from column 1.
void Canvas::text(int row, int col, std::string_view cp437, int colour) {
  if (row < 1 || row > info_.text_rows || texts_.empty()) return;
  for (size_t i = 0; i < cp437.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c > info_.text_cols) break;
    if (c < 1) continue;
    texts_[static_cast<size_t>((row - 1) * info_.text_cols + c - 1)] = {static_cast<uint8_t>(cp437[i]), cut(colour)};
  }
  ++version_;
}

// The reference points into texts_, so it must not be kept across a set_mode, which fills that
// buffer anew.
const CanvasText& Canvas::text_at(int row, int col) const {
  if (row < 1 || row > info_.text_rows || col < 1 || col > info_.text_cols || texts_.empty()) return kNoText;
  return texts_[static_cast<size_t>((row - 1) * info_.text_cols + col - 1)];
}

// The result has `count` characters even past the screen edge, since text_at answers there too;
// code 0 becomes a blank.
std::string Canvas::text_row(int row, int col, int count) const {
  std::string out;
  for (int c = col; c < col + count; ++c) {
    uint8_t ch = text_at(row, c).ch;
    out += static_cast<char>(ch == 0 ? ' ' : ch);
  }
  return out;
}

uint8_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= info_.width || y >= info_.height || pixels_.empty()) return 0;
  return pixels_[static_cast<size_t>(y * info_.width + x)];
}
