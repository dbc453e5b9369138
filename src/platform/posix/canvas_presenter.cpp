/*
 * Turns the canvas into one string of terminal escape sequences for an area of 80 by 25 cells.
 * canvas_cells() reduces each cell to a glyph and two colours; canvas_frame() prints those cells
 * and, in sixel style, fills the columns free of text with images. CanvasPresenter::frame() sits
 * on top and returns an empty string when neither the canvas version nor the target has changed.
 * Colours stay palette numbers until append_sgr() or image_of() translates them.
 */
#include "platform/posix/canvas_presenter.h"

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"
#include "platform/posix/sixel.h"

namespace {

constexpr int kCols = 80;
constexpr int kRows = 25;

// PC colour numbers run blue-green-red, ANSI ones red-green-blue.
constexpr std::array<int, 8> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

void append_int(std::string& out, int value) {
  // The longest 32-bit value, -2147483648, takes 11 characters.
  char buf[12];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

void append_rgb(std::string& out, int colour) {
  uint32_t rgb = dos_rgb(colour);
  append_int(out, static_cast<int>(rgb >> 16 & 0xFF));
  out += ';';
  append_int(out, static_cast<int>(rgb >> 8 & 0xFF));
  out += ';';
  append_int(out, static_cast<int>(rgb & 0xFF));
}

int luminance(int colour) {
  uint32_t rgb = dos_rgb(colour);
  // The weights add up to 1000, so white gives 255000; the result serves only for comparing two
  // colours.
  return static_cast<int>(299 * (rgb >> 16 & 0xFF) + 587 * (rgb >> 8 & 0xFF) + 114 * (rgb & 0xFF));
}

// Each sequence starts with a reset, so inverse video or a colour set earlier cannot carry over.
void append_sgr(std::string& out, ColourMode mode, int fg, int bg) {
  switch (mode) {
    case ColourMode::monochrome:
      // Only light and dark: the lighter colour of the two is the paper.
      out += luminance(bg) > luminance(fg) ? "\x1b[0;7m" : "\x1b[0m";
      return;
    case ColourMode::ansi16:
      out += "\x1b[0;";
      // Colours from 8 up use the bright range: 9 gives 90 + 4 = 94 here and 104 as a background.
      append_int(out, (fg < 8 ? 30 : 90) + kAnsiIndex[static_cast<size_t>(fg & 7)]);
      out += ';';
      append_int(out, (bg < 8 ? 40 : 100) + kAnsiIndex[static_cast<size_t>(bg & 7)]);
      out += 'm';
      return;
    case ColourMode::truecolor:
      out += "\x1b[0;38;2;";
      append_rgb(out, fg);
      out += ";48;2;";
      append_rgb(out, bg);
      out += 'm';
      return;
  }
}

void move_to(std::string& out, int row, int col) {
  out += "\x1b[";
  append_int(out, row);
  out += ';';
  append_int(out, col);
  out += 'H';
}

// The terminal column where text column tcol of the canvas starts.
int first_terminal_column(const Canvas& canvas, int tcol) { return (tcol - 1) * kCols / canvas.text_cols() + 1; }
// With 40 text columns, terminal columns 3 and 4 both belong to text column 2, which starts at 3.
int text_column(const Canvas& canvas, int terminal_col) { return (terminal_col - 1) * canvas.text_cols() / kCols + 1; }

char32_t braille(int bits) { return bits == 0 ? U' ' : static_cast<char32_t>(0x2800 + bits); }

char32_t half_blocks(bool top, bool bottom) {
  if (top && bottom) return U'\u2588';
  if (top) return U'\u2580';
  if (bottom) return U'\u2584';
  return U' ';
}

// Braille dot bits, by column and row of the dot within the cell.
constexpr int kBrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// Samples the canvas as if it were stretched over all 80 by 25 cells and cuts out the wanted
// columns, so separate images line up with each other and with the text. With cells 10 pixels wide
// and a canvas of 320, column 41 starts at gx 400, which samples pixel 160.
SixelImage image_of(const Canvas& canvas, int first_col, int last_col, int rows, const CanvasTarget& target) {
  SixelImage image;
  image.width = (last_col - first_col + 1) * target.cell_width;
  image.height = rows * target.cell_height;
  for (int c = 0; c < 16; ++c) image.palette.push_back(dos_rgb(c));
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  const long full_width = static_cast<long>(kCols) * target.cell_width;
  const long full_height = static_cast<long>(kRows) * target.cell_height;
  size_t i = 0;
  for (int y = 0; y < image.height; ++y) {
    const int sy = static_cast<int>(y * static_cast<long>(canvas.height()) / full_height);
    for (int x = 0; x < image.width; ++x) {
      const long gx = static_cast<long>(first_col - 1) * target.cell_width + x;
      const int sx = static_cast<int>(gx * canvas.width() / full_width);
      image.pixels[i++] = static_cast<uint8_t>(canvas.shown_colour(canvas.pixel(sx, sy)));
    }
  }
  return image;
}

}  // namespace

CanvasCells canvas_cells(const Canvas& canvas, CanvasStyle style) {
  const int dots_x = style == CanvasStyle::blocks ? 1 : 2;
  const int dots_y = style == CanvasStyle::blocks ? 2 : 4;
  const int w = canvas.width();
  const int h = canvas.height();
  // Dot k covers pixels from edge(k) up to edge(k + 1).
  auto x_edge = [&](int k) { return k * w / (kCols * dots_x); };
  // Each edge is rounded down from the whole picture, so neighbouring dots share it and no pixel
  // is skipped or counted twice. A height of 350 over 100 dots gives edges 0, 3, 7, 10.
  auto y_edge = [&](int k) { return k * h / (kRows * dots_y); };

  CanvasCells cells;
  for (int r = 1; r <= kRows; ++r)
    for (int tc = 1; tc <= kCols; ++tc) {
      CanvasCell& cell = cells[static_cast<size_t>(r - 1)][static_cast<size_t>(tc - 1)];
      const int tcol = text_column(canvas, tc);
      const CanvasText& t = canvas.text_at(r, tcol);
      if (t.ch != 0) {
        // In a 40-column mode a character covers two terminal cells: the first shows the glyph,
        // the other a space in the same colours.
        bool lead = first_terminal_column(canvas, tcol) == tc;
        cell = {lead ? cp437_to_unicode(t.ch) : U' ', canvas.shown_colour(t.colour), canvas.shown_colour(0), true};
        continue;
      }

      const int x0 = x_edge((tc - 1) * dots_x), x1 = x_edge(tc * dots_x);
      const int y0 = y_edge((r - 1) * dots_y), y1 = y_edge(r * dots_y);
      std::array<int, 16> count{};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) ++count[static_cast<size_t>(canvas.shown_colour(canvas.pixel(x, y)))];
      // The commonest colour becomes the background and the next commonest the foreground; on a
      // tie the lower number wins. Counts of 16 for colour 0, 10 for 4 and 6 for 2 give bg 0 and
      // fg 4. In a cell of one colour fg stays -1.
      int bg = 0;
      for (int c = 1; c < 16; ++c)
        if (count[static_cast<size_t>(c)] > count[static_cast<size_t>(bg)]) bg = c;
      int fg = -1;
      for (int c = 0; c < 16; ++c)
        if (c != bg && count[static_cast<size_t>(c)] > 0 && (fg < 0 || count[static_cast<size_t>(c)] > count[static_cast<size_t>(fg)]))
          fg = c;

      int bits = 0;
      if (fg >= 0)
        for (int j = 0; j < dots_y; ++j)
          for (int i = 0; i < dots_x; ++i) {
            const int dx0 = x_edge((tc - 1) * dots_x + i), dx1 = x_edge((tc - 1) * dots_x + i + 1);
            const int dy0 = y_edge((r - 1) * dots_y + j), dy1 = y_edge((r - 1) * dots_y + j + 1);
            // One pixel off the background lights the dot, so thin lines survive; a third colour
            // is drawn in fg too.
            bool on = false;
            for (int y = dy0; y < dy1 && !on; ++y)
              for (int x = dx0; x < dx1 && !on; ++x) on = canvas.shown_colour(canvas.pixel(x, y)) != bg;
            if (on) bits |= style == CanvasStyle::blocks ? 1 << j : kBrailleBit[i][j];
          }
      cell.glyph = style == CanvasStyle::blocks ? half_blocks(bits & 1, bits & 2) : braille(bits);
      cell.fg = fg < 0 ? bg : fg;
      cell.bg = bg;
      cell.text = false;
    }
  return cells;
}

std::array<bool, 80> text_columns(const Canvas& canvas) {
  // One character in any row claims the whole terminal column, because an image covers an unbroken
  // strip from the top row down.
  std::array<bool, 80> columns{};
  for (int tc = 1; tc <= kCols; ++tc)
    for (int r = 1; r <= kRows && !columns[static_cast<size_t>(tc - 1)]; ++r)
      columns[static_cast<size_t>(tc - 1)] = canvas.text_at(r, text_column(canvas, tc)).ch != 0;
  return columns;
}

std::string canvas_frame(const Canvas& canvas, const CanvasTarget& target) {
  std::string out = "\x1b[0m\x1b[?25l";
  const bool sixel = target.style == CanvasStyle::sixel && target.cell_width > 0 && target.cell_height > 0;

  std::array<bool, 80> image_column{};
  // With 25 window rows and top 0, images take 24 rows, and row 25 of their columns is drawn as
  // cells.
  int image_rows = 0;
  if (sixel) {
    std::array<bool, 80> text = text_columns(canvas);
    for (size_t c = 0; c < image_column.size(); ++c) image_column[c] = !text[c];
    // An image down to the window's last row would scroll it.
    image_rows = std::min(kRows, target.rows - 1 - target.top);
  }
  // A window of fewer rows leaves out the last ones.
  const int shown_rows = std::min(kRows, target.rows - target.top);

  const CanvasCells cells = canvas_cells(canvas, sixel ? CanvasStyle::braille : target.style);
  // No cell has colour -1, so the first one printed sets the pen.
  int pen_fg = -1;
  int pen_bg = -1;
  for (int r = 1; r <= shown_rows; ++r) {
    bool placed = false;
    for (int tc = 1; tc <= kCols; ++tc) {
      if (r <= image_rows && image_column[static_cast<size_t>(tc - 1)]) {
        // Skipped columns leave the cursor behind, so the next printed cell needs a move of its
        // own.
        placed = false;
        continue;
      }
      const CanvasCell& cell = cells[static_cast<size_t>(r - 1)][static_cast<size_t>(tc - 1)];
      if (!placed) move_to(out, target.top + r, target.left + tc);
      placed = true;
      if (cell.fg != pen_fg || cell.bg != pen_bg) {
        append_sgr(out, target.colour, cell.fg, cell.bg);
        pen_fg = cell.fg;
        pen_bg = cell.bg;
      }
      append_utf8(out, cell.glyph);
    }
  }
  out += "\x1b[0m";

  for (int c = 1; c <= kCols && image_rows > 0;) {
    if (!image_column[static_cast<size_t>(c - 1)]) {
      ++c;
      continue;
    }
    // Adjacent free columns share one image: text in columns 31 to 40 leaves one for 1 to 30 and
    // one for 41 to 80.
    int last = c;
    while (last < kCols && image_column[static_cast<size_t>(last)]) ++last;
    move_to(out, target.top + 1, target.left + c);
    out += sixel_sequence(image_of(canvas, c, last, image_rows, target));
    c = last + 1;
  }
  return out;
}

std::string CanvasPresenter::frame(const Canvas& canvas, const CanvasTarget& target) {
  if (valid_ && version_ == canvas.version() && target_ == target) return {};
  std::string out;
  // A new picture covers the last one cell for cell and image for image;
  // only a new target can leave other cells or images behind.
  if (!valid_ || !(target_ == target)) out += "\x1b[0m\x1b[H\x1b[2J";
  out += canvas_frame(canvas, target);
  // The next call compares against this frame whether or not it was shown, so the caller has to
  // write out each string it gets.
  valid_ = true;
  version_ = canvas.version();
  target_ = target;
  return out;
}
