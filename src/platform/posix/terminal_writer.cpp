#include "platform/posix/terminal_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/cp437.h"

namespace {

// DOS colour numbers run blue-green-red, ANSI ones red-green-blue.
constexpr std::array<int, 8> kAnsiIndex = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<uint32_t, 16> kVgaPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Monochrome styles; plain is also what a cleared terminal shows.
constexpr uint16_t kPlain = 0;
constexpr uint16_t kBold = 1;
constexpr uint16_t kReverse = 2;

// A scroll costs some twenty bytes; it must save clearly more than that.
constexpr int kScrollWorth = 24;
// A row moved with changes of this cost (see scroll_moved_rows) still counts
// as moved: a scroll bar beside the rows.
constexpr int kNearlySame = 24;
constexpr int kMoveCost = 4;
// Blanks to the end of a row cost less erased than written from this many.
constexpr int kEraseWorth = 5;
// From this many changed rows a frame is also tried style by style.
constexpr int kManyRows = 8;
// A row is tried with each of its first few styles first.
constexpr size_t kStylesTried = 4;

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

void append_colour(std::string& out, ColourMode mode, int colour, bool background) {
  if (mode == ColourMode::truecolor) {
    append_rgb(out, background ? "48;2;" : "38;2;", kVgaPalette[colour]);
  } else {
    append_int(out, (colour < 8 ? 30 : 90) + (background ? 10 : 0) + kAnsiIndex[colour & 7]);
  }
}

int utf8_length(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

std::string csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) append_int(s, n);
  s += final;
  return s;
}

// Whether two video rows hold the same characters and attributes.
bool same_cells(const Video::Row& a, const Video::Row& b) {
  static_assert(std::has_unique_object_representations_v<VideoCell>);
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

}  // namespace

WriterFeatures writer_features(const TerminalCapabilities& caps, const GlyphTable* glyphs) {
  WriterFeatures features;
  features.scroll = caps.scroll;
  features.cursor_shape = caps.cursor_shape;
  features.hide_cursor = caps.hide_cursor;
  features.autowrap_off = caps.autowrap_off;
  features.erase_in_colour = caps.erase_in_colour;
  features.glyphs = glyphs;
  return features;
}

TerminalWriter::TerminalWriter(ColourMode mode, WriterFeatures features) : mode_(mode), features_(features) {}

void TerminalWriter::invalidate() {
  valid_ = false;
  seen_valid_ = false;
  cursor_visible_ = -1;
  cursor_shape_ = -1;
}

void TerminalWriter::place(const Placement& placement) {
  if (placement.rows != place_.rows || placement.top != place_.top || placement.left != place_.left ||
      placement.right != place_.right)
    invalidate();
  if (placement.first_row != place_.first_row) seen_valid_ = false;
  place_ = placement;
}

uint16_t TerminalWriter::style_of(uint8_t attribute) const {
  if (mode_ != ColourMode::monochrome) return attribute;
  int fg = attribute & 15;
  int bg = attribute >> 4;
  if (bg == 7 || bg >= 8) return kReverse;
  return fg >= 8 ? kBold : kPlain;
}

uint16_t TerminalWriter::default_style() const { return mode_ == ColourMode::monochrome ? kPlain : kDefault; }

// The smallest change from the pen to the style: only the colour that
// differs, a reset only where the pen is unknown or a rendition must go.
void TerminalWriter::append_sgr(std::string& out, uint16_t style) const {
  if (style == default_style()) {
    out += "\x1b[m";
    return;
  }
  if (mode_ == ColourMode::monochrome) {
    out += pen_ == kPlain ? "\x1b[" : "\x1b[0;";
    out += style == kReverse ? "7m" : "1m";
    return;
  }
  const bool known = pen_ != kUnknown && pen_ != kDefault;
  const int fg = style & 15;
  const int bg = style >> 4 & 15;
  out += pen_ == kUnknown ? "\x1b[0;" : "\x1b[";
  bool first = true;
  if (!known || (pen_ & 15) != fg) {
    append_colour(out, mode_, fg, false);
    first = false;
  }
  if (!known || (pen_ >> 4 & 15) != bg) {
    if (!first) out += ';';
    append_colour(out, mode_, bg, true);
  }
  out += 'm';
}

void TerminalWriter::append_glyph(std::string& out, uint8_t byte) const {
  if (features_.glyphs != nullptr) {
    out += (*features_.glyphs)[byte];
  } else {
    append_utf8(out, cp437_to_unicode(byte));
  }
}

int TerminalWriter::glyph_length(uint8_t byte) const {
  if (features_.glyphs != nullptr) return static_cast<int>((*features_.glyphs)[byte].size());
  return utf8_length(cp437_to_unicode(byte));
}

void TerminalWriter::move_to(std::string& out, int row, int col) {
  if (cur_row_ == row && cur_col_ == col) return;

  // The short forms that go to the terminal's first column or rely on it
  // hold only where the screen starts there.
  const bool at_left = place_.left == 0;
  std::string best = "\x1b[";
  if (place_.top + row != 1 || place_.left + col != 1) {
    append_int(best, place_.top + row);
    if (place_.left + col != 1) {
      best += ';';
      append_int(best, place_.left + col);
    }
  }
  best += 'H';
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };

  if (cur_col_ > Video::kCols) {
    // Just past the last column a terminal may or may not wrap at the next
    // character; a carriage return ends that either way.
    if (at_left && col == 1 && row == cur_row_) best = "\r";
    if (at_left && col == 1 && row == cur_row_ + 1) best = "\r\n";
  } else if (cur_row_ == row) {
    if (col > cur_col_) {
      consider(rightwards(row, cur_col_, col));
    } else if (col == 1 && at_left) {
      best = "\r";
    } else if (col == cur_col_ - 1) {
      best = "\b";
    } else {
      consider(csi(place_.left + col, 'G'));
    }
  } else if (cur_row_ != 0 && row > cur_row_) {
    if (at_left && row == cur_row_ + 1) consider(col == 1 ? "\r\n" : "\r\n" + rightwards(row, 1, col));
    if (row == cur_row_ + 1) {
      // A line feed keeps the column (output is raw, no newline mode) and
      // never reaches the bottom of the terminal, so it never scrolls.
      if (col == cur_col_) {
        best = "\n";
      } else if (col > cur_col_) {
        consider("\n" + rightwards(row, cur_col_, col));
      } else {
        consider(col == cur_col_ - 1 ? "\n\b" : "\n" + csi(place_.left + col, 'G'));
      }
    }
    if (col == cur_col_) consider(csi(row - cur_row_, 'B'));
  } else if (cur_row_ != 0 && col == cur_col_) {
    consider(csi(cur_row_ - row, 'A'));
  }
  out += best;
  cur_row_ = row;
  cur_col_ = col;
}

// From column `from` to column `to` of a row, to the right: a cursor move,
// or the unchanged cells in between written again where that is shorter.
std::string TerminalWriter::rightwards(int row, int from, int to) const {
  std::string move = csi(to - from, 'C');
  const Line& line = shown_[row - 1];
  size_t cost = 0;
  for (int c = from; c < to; ++c) {
    if (line[c - 1].style != pen_ || pen_ == kUnknown) return move;
    cost += static_cast<size_t>(glyph_length(line[c - 1].ch));
    if (cost >= move.size()) return move;
  }
  std::string text;
  for (int c = from; c < to; ++c) append_glyph(text, line[c - 1].ch);
  return text;
}

// Moves rows [first, last] of the placement up by `by` rows (down where
// negative); the rows it uncovers come blank in the fill style, the pen's.
void TerminalWriter::scroll(std::string& out, int first, int last, int by, uint16_t fill) {
  if (pen_ != fill) {
    append_sgr(out, fill);
    pen_ = fill;
  }
  const int n = by > 0 ? by : -by;
  auto at_row = [&](int row) {
    out += "\x1b[";
    append_int(out, place_.top + row);
    out += 'H';
  };
  // Setting the region puts the cursor home, the terminal's first cell.
  const bool home_is_first_cell = place_.top == 0 && place_.left == 0;
  if (features_.scroll == ScrollMethod::region) {
    out += "\x1b[";
    append_int(out, place_.top + first);
    out += ';';
    append_int(out, place_.top + last);
    out += 'r';
    if (!home_is_first_cell || first > 2) {
      at_row(first);
    } else if (first == 2) {
      out += "\r\n";
    }
    out += csi(n, by > 0 ? 'M' : 'L');
    out += "\x1b[r";
  } else {
    // Without a region the rows below the block move along with the first
    // change and back with the second.
    at_row(by > 0 ? first : last - n + 1);
    out += csi(n, 'M');
    at_row(by > 0 ? last - n + 1 : first);
    out += csi(n, 'L');
  }
  cur_row_ = cur_col_ = 0;
  if (features_.scroll == ScrollMethod::region && home_is_first_cell) cur_row_ = cur_col_ = 1;

  Line blank;
  blank.fill({' ', fill});
  if (by > 0) {
    for (int r = first; r <= last; ++r) shown_[r - 1] = r + n <= last ? shown_[r + n - 1] : blank;
  } else {
    for (int r = last; r >= first; --r) shown_[r - 1] = r - n >= first ? shown_[r - n - 1] : blank;
  }
}

// Erasing fills whole terminal rows, or their rest, in the pen's colours:
// only where the screen spans the terminal's width, and never in reverse.
bool TerminalWriter::erases_in_colour() const {
  return features_.erase_in_colour && mode_ != ColourMode::monochrome && place_.left == 0 && place_.right == 0;
}

// The colours the rows a scroll uncovers come in: where the terminal fills
// them with the pen's background, the colour most of their blanks want,
// else the terminal's own.
uint16_t TerminalWriter::scroll_fill(const std::array<Line, Video::kRows>& want, int first, int last, int by) const {
  if (!erases_in_colour()) return default_style();
  const int n = by > 0 ? by : -by;
  const int uncovered = by > 0 ? last - n + 1 : first;
  std::array<int, 256> blanks{};
  for (int r = uncovered; r < uncovered + n; ++r)
    for (const Shown& cell : want[r - 1])
      if (cell.ch == ' ') ++blanks[cell.style & 0xFF];
  auto most = std::max_element(blanks.begin(), blanks.end());
  return *most == 0 ? default_style() : static_cast<uint16_t>(most - blanks.begin());
}

// Finds the block of rows that moved furthest for the least bytes (a page,
// a window moved by some rows) and scrolls it, a few times at most.
void TerminalWriter::scroll_moved_rows(std::string& out, const std::array<Line, Video::kRows>& want) {
  if (features_.scroll == ScrollMethod::none) return;
  const int rows = place_.rows;
  // Roughly the bytes a row costs from what the terminal shows: a byte a
  // changed cell, a cursor move for each run of them; counting stops once
  // past the limit.
  auto changed_cells = [](const Line& a, const Line& b, int limit = Video::kCols * (1 + kMoveCost)) {
    int n = 0;
    for (int c = 0; c < Video::kCols && n <= limit; ++c)
      if (a[c] != b[c]) n += c > 0 && a[c - 1] != b[c - 1] ? 1 : 1 + kMoveCost;
    return n;
  };
  // Rows alike but for their last column, which often holds a scroll bar:
  // only a shift that some row made whole is worth looking at closely.
  auto alike = [](const Line& a, const Line& b) { return same(a, b, Video::kCols - 1); };
  Line blank;
  blank.fill({' ', default_style()});
  for (int round = 0; round < 3; ++round) {
    std::array<bool, 2 * Video::kRows> moved{};  // by + kRows: some changed row came from w + by
    bool any_moved = false;
    for (int w = 0; w < rows; ++w) {
      if (alike(want[w], shown_[w])) continue;
      for (int source = 0; source < rows; ++source)
        if (source != w && alike(want[w], shown_[source])) any_moved = moved[source - w + Video::kRows] = true;
    }
    if (!any_moved) return;

    std::array<int, Video::kRows> cost{};        // to write if row w is not scrolled
    std::array<int, Video::kRows> extra_cost{};  // more if the scroll blanks row w
    for (int w = 0; w < rows; ++w) {
      cost[w] = changed_cells(want[w], shown_[w]);
      extra_cost[w] = changed_cells(want[w], blank) - cost[w];
    }
    int best_gain = kScrollWorth, best_first = 0, best_last = 0, best_by = 0;
    for (int by = -(rows - 1); by <= rows - 1; ++by) {
      if (by == 0 || !moved[by + Video::kRows]) continue;
      // Runs of target rows w whose wanted line the terminal shows at w + by,
      // but for a few cells.
      int run_start = -1, gain = 0;
      for (int w = 0; w <= rows; ++w) {
        const int source = w + by;
        const bool inside = w < rows && source >= 0 && source < rows;
        const int left = inside ? changed_cells(want[w], shown_[source], kNearlySame) : kNearlySame + 1;
        if (left <= kNearlySame) {
          if (run_start < 0) {
            run_start = w;
            gain = 0;
          }
          gain += cost[w] - left;
          continue;
        }
        if (run_start >= 0) {
          // The region spans the targets and their sources; the rows it
          // uncovers lie beyond the targets in the direction of the move.
          const int first = std::min(run_start, run_start + by);
          const int last = std::max(w - 1, w - 1 + by);
          const int uncovered = by > 0 ? last - by + 1 : first;
          for (int u = uncovered; u < uncovered + (by > 0 ? by : -by); ++u) gain -= extra_cost[u];
          if (gain > best_gain) {
            best_gain = gain;
            best_first = first + 1;
            best_last = last + 1;
            best_by = by;
          }
        }
        run_start = -1;
      }
    }
    if (best_by == 0) return;
    scroll(out, best_first, best_last, best_by, scroll_fill(want, best_first, best_last, best_by));
  }
}

// Blanks from column col to the end of the row, written as one erase where
// the terminal erases in the pen's colours and that is shorter.
bool TerminalWriter::erase_rest_of_row(std::string& out, const Line& want, int row, int col) {
  const Shown blank = want[col - 1];
  int end = col;  // the blanks run to end - 1; the last column may differ
  while (end <= Video::kCols && want[end - 1] == blank) ++end;
  if (end < Video::kCols) return false;
  Line& line = shown_[row - 1];
  int changed = 0;
  for (int c = col; c < end; ++c) changed += line[c - 1] != blank;
  if (changed < kEraseWorth) return false;
  move_to(out, row, col);
  if (pen_ != blank.style) {
    append_sgr(out, blank.style);
    pen_ = blank.style;
  }
  out += "\x1b[K";
  for (int c = col; c <= Video::kCols; ++c) line[c - 1] = blank;
  return true;
}

// Writes the changed cells of a row from the left; or, with a first style,
// those in that style first and then the rest: rows of two colours (row
// numbers and cells) then change the pen once a row instead of twice.
void TerminalWriter::write_row(std::string& out, const Line& want, int row, int blanks_from, int first_style) {
  if (first_style != kAnyStyle) write_cells(out, want, row, blanks_from, first_style);
  write_cells(out, want, row, blanks_from, kAnyStyle);
}

// The changed cells of a row in one style (or in any), from the left.
void TerminalWriter::write_cells(std::string& out, const Line& want, int row, int& blanks_from, int only_style) {
  for (int c = 1; c <= Video::kCols; ++c) {
    const Shown& cell = want[c - 1];
    Shown& have = shown_[row - 1][c - 1];
    if (have == cell || (only_style != kAnyStyle && cell.style != only_style)) continue;
    if (c >= blanks_from) {
      if (erase_rest_of_row(out, want, row, c)) continue;
      blanks_from = Video::kCols + 1;  // not worth it for this row
    }
    move_to(out, row, c);
    if (pen_ != cell.style) {
      append_sgr(out, cell.style);
      pen_ = cell.style;
    }
    append_glyph(out, cell.ch);
    have = cell;
    // In the terminal's last column the cursor stays put with autowrap
    // off; where it may wrap, the next move must not rely on either.
    cur_col_ = c == Video::kCols && features_.autowrap_off && place_.right == 0 ? c : c + 1;
  }
}

// The changed cells of all rows, style by style: the pen's first, then the
// others as they first come. Where most rows change (a page), the pen then
// changes once a style instead of twice a row.
std::string TerminalWriter::write_by_style(const std::array<Line, Video::kRows>& want) {
  std::vector<uint16_t> styles{pen_};
  for (int w = 1; w <= place_.rows; ++w)
    for (int c = 1; c <= Video::kCols; ++c) {
      const Shown& cell = want[w - 1][c - 1];
      if (cell != shown_[w - 1][c - 1] && std::find(styles.begin(), styles.end(), cell.style) == styles.end())
        styles.push_back(cell.style);
    }
  std::string out;
  for (uint16_t style : styles)
    for (int w = 1; w <= place_.rows; ++w) {
      int no_erase = Video::kCols + 1;
      write_cells(out, want[w - 1], w, no_erase, style);
    }
  return out;
}

std::string TerminalWriter::write_rows(const std::array<Line, Video::kRows>& want) {
  std::string out;
  const bool erase = erases_in_colour();
  for (int w = 1; w <= place_.rows; ++w) {
    // Where the blanks that end the row (but for its last column) begin.
    const Line& line = want[w - 1];
    if (same(line, shown_[w - 1])) continue;
    int blanks_from = Video::kCols;
    while (blanks_from > 1 && line[blanks_from - 2] == line[Video::kCols - 2] && line[blanks_from - 2].ch == ' ')
      --blanks_from;
    if (!erase || blanks_from == Video::kCols) blanks_from = Video::kCols + 1;
    // The row in order, and with each of its styles first (the pen's
    // among them); the shortest stands.
    const RowState before = row_state(w);
    const std::vector<uint16_t> styles = changed_styles(line, w);
    std::string best;
    write_row(best, line, w, blanks_from, kAnyStyle);
    RowState after_best = row_state(w);
    for (uint16_t style : styles) {
      set_row_state(w, before);
      std::string other;
      write_row(other, line, w, Video::kCols + 1, style);
      if (other.size() < best.size()) {
        best = std::move(other);
        after_best = row_state(w);
      }
    }
    set_row_state(w, after_best);
    out += best;
  }
  return out;
}

// The styles of the cells of a row that differ from what it shows, the
// pen's first where it is one of them; a few at most.
std::vector<uint16_t> TerminalWriter::changed_styles(const Line& want, int row) const {
  std::vector<uint16_t> styles;
  for (int c = 1; c <= Video::kCols && styles.size() < kStylesTried; ++c) {
    const Shown& cell = want[c - 1];
    if (cell != shown_[row - 1][c - 1] && std::find(styles.begin(), styles.end(), cell.style) == styles.end())
      styles.push_back(cell.style);
  }
  auto pen = std::find(styles.begin(), styles.end(), pen_);
  if (pen != styles.end()) std::rotate(styles.begin(), pen, pen + 1);
  return styles;
}

TerminalWriter::FrameState TerminalWriter::frame_state() const { return {shown_, pen_, cur_row_, cur_col_}; }

void TerminalWriter::set_frame_state(const FrameState& state) {
  shown_ = state.shown;
  pen_ = state.pen;
  cur_row_ = state.cur_row;
  cur_col_ = state.cur_col;
}

TerminalWriter::RowState TerminalWriter::row_state(int row) const {
  return {shown_[row - 1], pen_, cur_row_, cur_col_};
}

void TerminalWriter::set_row_state(int row, const RowState& state) {
  shown_[row - 1] = state.shown;
  pen_ = state.pen;
  cur_row_ = state.cur_row;
  cur_col_ = state.cur_col;
}

std::string TerminalWriter::frame(const Video& video) {
  std::string out;
  // Where the terminal shows what the last frame wanted and no row changed
  // since, only the cursor may need bytes.
  bool changed = !valid_ || !seen_valid_;
  if (!valid_) {
    out += "\x1b[0m";
    if (features_.autowrap_off) out += "\x1b[?7l";
    if (cursor_visible_ != 0 && features_.hide_cursor) out += "\x1b[?25l";
    out += "\x1b[H\x1b[2J";
    cursor_visible_ = 0;
    cur_row_ = cur_col_ = 0;
    // Cleared cells have the terminal's default colours, which only the
    // monochrome mode uses for a DOS attribute.
    pen_ = default_style();
    for (auto& line : shown_) line.fill({' ', pen_});
    valid_ = true;
  }

  for (int w = 1; w <= place_.rows; ++w) {
    const Video::Row& row = video.row(place_.first_row + w - 1);
    if (seen_valid_ && same_cells(row, seen_[w - 1])) continue;
    seen_[w - 1] = row;
    for (int c = 1; c <= Video::kCols; ++c) want_[w - 1][c - 1] = {row[c - 1].ch, style_of(row[c - 1].attr)};
    changed = true;
  }
  seen_valid_ = true;
  if (changed) write_changes(out, want_);
  write_cursor(out, video.cursor);
  return out;
}

// Brings the terminal's rows to the wanted ones: moved blocks scrolled, then
// row by row, each row the shorter of two ways; where many rows change, also
// style by style over all of them, and the shorter of the two stands.
void TerminalWriter::write_changes(std::string& out, const std::array<Line, Video::kRows>& want) {
  scroll_moved_rows(out, want);
  int changed_rows = 0;
  for (int w = 1; w <= place_.rows; ++w) changed_rows += !same(want[w - 1], shown_[w - 1]);
  const bool try_by_style = changed_rows >= kManyRows;
  std::optional<FrameState> before;
  if (try_by_style) before = frame_state();
  std::string by_rows = write_rows(want);
  if (before) {
    FrameState after_rows = frame_state();
    set_frame_state(*before);
    std::string by_style = write_by_style(want);
    if (by_style.size() < by_rows.size()) {
      by_rows = std::move(by_style);
    } else {
      set_frame_state(after_rows);
    }
  }
  out += by_rows;
}

void TerminalWriter::write_cursor(std::string& out, const TextCursor& cursor) {
  const int cursor_row = std::clamp(cursor.row, 1, Video::kRows) - place_.first_row + 1;
  if (cursor.visible && cursor_row >= 1 && cursor_row <= place_.rows) {
    // The usual two-line shape at the bottom of the cell is an underline;
    // anything taller is a block.
    int shape = cursor.first_line >= 4 ? 4 : 2;
    if (features_.cursor_shape && shape != cursor_shape_) {
      out += "\x1b[";
      append_int(out, shape);
      out += " q";
      cursor_shape_ = shape;
    }
    move_to(out, cursor_row, std::clamp(cursor.col, 1, Video::kCols));
    if (cursor_visible_ != 1) {
      if (features_.hide_cursor) out += "\x1b[?25h";
      cursor_visible_ = 1;
    }
  } else if (cursor_visible_ != 0) {
    // A terminal that cannot hide the cursor leaves it where it is.
    if (features_.hide_cursor) out += "\x1b[?25l";
    cursor_visible_ = 0;
  }
}

std::string small_window_notice(int rows, int cols, const GlyphTable* glyphs) {
  // No-break spaces keep the sizes together on one line.
  std::string text = "Das Fenster ist zu klein: ZELLWERK braucht mindestens 80\u00A0×\u00A024 Zeichen, es hat ";
  append_int(text, cols);
  text += "\u00A0×\u00A0";
  append_int(text, rows);
  text += ". Bitte vergrößern Sie das Fenster. Alt+E beendet ZELLWERK.";

  // Words as code points, so that the width counts what the terminal shows.
  std::vector<std::u32string> words(1);
  for (char32_t ch : utf8_to_unicode(text)) {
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
    for (char32_t ch : lines[i]) {
      if (ch == 0xA0) ch = U' ';
      if (glyphs == nullptr) {
        append_utf8(out, ch);
      } else if (auto byte = unicode_to_cp437(ch)) {
        out += (*glyphs)[*byte];
      } else {
        out += ch == U'×' ? 'x' : '?';
      }
    }
  }
  return out;
}
