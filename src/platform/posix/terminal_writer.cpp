#include "platform/posix/terminal_writer.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/gcc_restrict.h"

namespace {

// DOS colour numbers run blue-green-red, ANSI ones red-green-blue.
constexpr std::array<int, 8> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Monochrome styles.
constexpr uint16_t kPlain = 0;
constexpr uint16_t kBold = 1;
constexpr uint16_t kReverse = 2;

void append_int(std::string& out, int value) {
  char buf[12];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr);
}

void append_rgb(std::string& out, std::string_view prefix, uint32_t rgb) {
  out += prefix;
  append_int(out, static_cast<int>(rgb >> 16 & 0xFF));
  out += ';';
  append_int(out, static_cast<int>(rgb >> 8 & 0xFF));
  out += ';';
  append_int(out, static_cast<int>(rgb & 0xFF));
}

int utf8_length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

std::string csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) append_int(s, n);
  s += final;
  return s;
}

}  // namespace

TerminalWriter::TerminalWriter(ColourMode mode) : mode_(mode) {}

void TerminalWriter::invalidate() {
  valid_ = false;
  cursor_visible_ = -1;
  cursor_shape_ = -1;
}

uint16_t TerminalWriter::style_of(uint8_t attribute) const {
  if (mode_ != ColourMode::monochrome) return attribute;
  int fg = attribute & 15;
  int bg = attribute >> 4;
  if (bg == 7 || bg >= 8) return kReverse;
  return fg >= 8 ? kBold : kPlain;
}

void TerminalWriter::append_sgr(std::string& out, uint16_t style) const {
  switch (mode_) {
    case ColourMode::monochrome:
      out += style == kReverse ? "\x1b[0;7m" : style == kBold ? "\x1b[0;1m" : "\x1b[0m";
      return;
    case ColourMode::ansi16: {
      int fg = style & 15;
      int bg = style >> 4 & 15;
      out += "\x1b[0;";
      append_int(out, (fg < 8 ? 30 : 90) + kAnsiIndex[fg & 7]);
      out += ';';
      append_int(out, (bg < 8 ? 40 : 100) + kAnsiIndex[bg & 7]);
      out += 'm';
      return;
    }
    case ColourMode::truecolor:
      append_rgb(out, "\x1b[0;38;2;", kVgaPalette[style & 15]);
      append_rgb(out, ";48;2;", kVgaPalette[style >> 4 & 15]);
      out += 'm';
      return;
  }
}

void TerminalWriter::move_to(std::string& out, int row, int col) {
  if (cur_row_ == row && cur_col_ == col) return;

  std::string best = "\x1b[";
  if (row != 1 || col != 1) {
    append_int(best, row);
    if (col != 1) {
      best += ';';
      append_int(best, col);
    }
  }
  best += 'H';
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };

  if (cur_row_ == row) {
    if (col > cur_col_) {
      consider(csi(col - cur_col_, 'C'));
      // Writing the unchanged cells in between again is often shorter still.
      auto& line = shown_[row - 1];
      int cost = 0;
      bool same_pen = true;
      for (int c = cur_col_; c < col && same_pen && cost < static_cast<int>(best.size()); ++c) {
        same_pen = line[c - 1].style == pen_ && pen_ != kUnknown;
        cost += utf8_length(line[c - 1].glyph);
      }
      if (same_pen && cost < static_cast<int>(best.size())) {
        std::string text;
        for (int c = cur_col_; c < col; ++c) append_utf8(text, line[c - 1].glyph);
        best = std::move(text);
      }
    } else if (col == 1) {
      GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
      best = "\r";
      GCC12_RESTRICT_FALSE_POSITIVE_END
    } else if (col == cur_col_ - 1) {
      GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
      best = "\b";
      GCC12_RESTRICT_FALSE_POSITIVE_END
    } else {
      consider(csi(col, 'G'));
    }
  } else if (cur_row_ != 0 && row > cur_row_) {
    if (col == 1 && row == cur_row_ + 1) best = "\r\n";
    if (col == cur_col_) consider(csi(row - cur_row_, 'B'));
  } else if (cur_row_ != 0 && col == cur_col_) {
    consider(csi(cur_row_ - row, 'A'));
  }
  out += best;
  cur_row_ = row;
  cur_col_ = col;
}

std::string TerminalWriter::frame(const Video& video) {
  std::string out;
  if (!valid_) {
    out += "\x1b[0m\x1b[?7l";
    if (cursor_visible_ != 0) out += "\x1b[?25l";
    out += "\x1b[H\x1b[2J";
    cursor_visible_ = 0;
    cur_row_ = cur_col_ = 1;
    // Cleared cells have the terminal's default colours, which only the
    // monochrome mode uses for a DOS attribute.
    pen_ = mode_ == ColourMode::monochrome ? kPlain : kUnknown;
    for (auto& line : shown_) line.fill({U' ', pen_});
    valid_ = true;
  }

  for (int r = 1; r <= Video::kRows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      const VideoCell& cell = video.at(r, c);
      Shown want{cp437_to_unicode(cell.ch), style_of(cell.attr)};
      Shown& have = shown_[r - 1][c - 1];
      if (have == want) continue;
      move_to(out, r, c);
      if (pen_ != want.style) {
        append_sgr(out, want.style);
        pen_ = want.style;
      }
      append_utf8(out, want.glyph);
      have = want;
      // In the last column the cursor stays put with autowrap off, but wraps
      // with it on; not relying on either keeps the next move explicit.
      if (c < Video::kCols) {
        cur_col_ = c + 1;
      } else {
        cur_row_ = cur_col_ = 0;
      }
    }

  const TextCursor& cursor = video.cursor;
  if (cursor.visible) {
    // The usual two-line shape at the bottom of the cell is an underline;
    // anything taller is a block.
    int shape = cursor.first_line >= 4 ? 4 : 2;
    if (shape != cursor_shape_) {
      out += "\x1b[";
      append_int(out, shape);
      out += " q";
      cursor_shape_ = shape;
    }
    move_to(out, std::clamp(cursor.row, 1, Video::kRows), std::clamp(cursor.col, 1, Video::kCols));
    if (cursor_visible_ != 1) {
      out += "\x1b[?25h";
      cursor_visible_ = 1;
    }
  } else if (cursor_visible_ != 0) {
    out += "\x1b[?25l";
    cursor_visible_ = 0;
  }
  return out;
}

std::string small_window_notice(int rows, int cols) {
  // No-break spaces keep the sizes together on one line.
  std::string text = "Das Fenster ist zu klein: ZELLWERK braucht 80\u00A0×\u00A025 Zeichen, es hat ";
  append_int(text, cols);
  text += "\u00A0×\u00A0";
  append_int(text, rows);
  text += '.';

  // Words as code points, so that the width counts what the terminal shows.
  std::vector<std::u32string> words(1);
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t ch = byte;
    int length = 1;
    if (byte >= 0xC0 && byte < 0xE0 && i + 1 < text.size()) {
      ch = (byte & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
      length = 2;
    }
    i += length;
    if (ch == U' ') {
      words.emplace_back();
    } else {
      words.back() += ch;
    }
  }

  int width = std::max(cols, 1);
  std::vector<std::u32string> lines;
  for (auto& word : words) {
    if (word.size() > static_cast<size_t>(width)) word.resize(width);
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= static_cast<size_t>(width)) {
      lines.back() += U' ';
      lines.back() += word;
    } else {
      lines.push_back(word);
    }
  }
  if (rows >= 1 && lines.size() > static_cast<size_t>(rows)) lines.resize(rows);

  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  int top = std::max(1, (std::max(rows, 1) - static_cast<int>(lines.size())) / 2 + 1);
  for (size_t i = 0; i < lines.size(); ++i) {
    out += "\x1b[";
    append_int(out, top + static_cast<int>(i));
    out += ';';
    append_int(out, std::max(1, (width - static_cast<int>(lines[i].size())) / 2 + 1));
    out += 'H';
    for (char32_t ch : lines[i]) append_utf8(out, ch == 0xA0 ? U' ' : ch);
  }
  return out;
}
