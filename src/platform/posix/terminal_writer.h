#pragma once
// Turns the emulated PC screen into the bytes an ANSI terminal needs to show
// it, writing only what changed since the last frame.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/posix/glyph_table.h"
#include "platform/posix/terminal_capabilities.h"
#include "platform/video.h"

enum class ColourMode { ansi16, truecolor, monochrome };

// What the writer may use beyond cursor moves and colours.
struct WriterFeatures {
  ScrollMethod scroll = ScrollMethod::region;
  bool cursor_shape = true;  // CSI n SP q
  bool hide_cursor = true;   // mode 25
  bool autowrap_off = true;  // mode 7 can be switched off
  bool erase_in_colour = true;  // erasing fills with the pen's background
  // The bytes for each CP437 byte in a locale that is not UTF-8; null: UTF-8.
  const GlyphTable* glyphs = nullptr;
};

// Where the video stands in the terminal: video rows first_row to
// first_row + rows - 1 at terminal rows top + 1 …, columns at left + 1 …,
// with `right` columns of the terminal beyond the screen.
struct Placement {
  int first_row = 1;
  int rows = Video::kRows;
  int top = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// What a terminal of these capabilities lets the writer use; glyphs as above.
WriterFeatures writer_features(const TerminalCapabilities& caps, const GlyphTable* glyphs = nullptr);

class TerminalWriter {
 public:
  explicit TerminalWriter(ColourMode mode, WriterFeatures features = {});

  // The bytes that bring the terminal from what it shows now to this video
  // (characters, colours, text cursor); afterwards the video counts as shown.
  // Rows that moved as a block are scrolled rather than written again.
  // Assumes autowrap is off; a full redraw switches it off itself.
  std::string frame(const Video& video);

  // What the terminal shows is unknown (start, resume, resize): the next
  // frame clears the terminal and redraws everything.
  void invalidate();

  // A new size or position clears the terminal at the next frame; a new
  // first row only moves the rows shown, which the next frame scrolls.
  void place(const Placement& placement);
  const Placement& placement() const { return place_; }

  ColourMode mode() const { return mode_; }

 private:
  // A cell as the terminal shows it: the glyph and the rendered style, so that
  // attributes that look alike (in monochrome) count as equal.
  struct Shown {
    uint16_t ch = 0;  // the CP437 byte, widened: a cell without padding compares as one word
    uint16_t style = kUnknown;
    friend bool operator==(const Shown& a, const Shown& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  };
  static_assert(std::has_unique_object_representations_v<Shown>);
  using Line = std::array<Shown, Video::kCols>;
  // Whether the first cells of two lines are the same; compared as memory,
  // since every frame compares its rows a few times over.
  static bool same(const Line& a, const Line& b, int cells = Video::kCols) {
    return std::memcmp(a.data(), b.data(), static_cast<size_t>(cells) * sizeof(Shown)) == 0;
  }
  static constexpr uint16_t kUnknown = 0xFFFF;
  static constexpr uint16_t kDefault = 0x100;  // the terminal's own colours

  uint16_t style_of(uint8_t attribute) const;
  uint16_t default_style() const;
  void append_sgr(std::string& out, uint16_t style) const;
  void append_glyph(std::string& out, uint8_t byte) const;
  int glyph_length(uint8_t byte) const;
  void move_to(std::string& out, int row, int col);
  std::string rightwards(int row, int from, int to) const;
  void scroll_moved_rows(std::string& out, const std::array<Line, Video::kRows>& want);
  bool erases_in_colour() const;
  uint16_t scroll_fill(const std::array<Line, Video::kRows>& want, int first, int last, int by) const;
  void scroll(std::string& out, int first, int last, int by, uint16_t fill);
  bool erase_rest_of_row(std::string& out, const Line& want, int row, int col);
  static constexpr int kAnyStyle = -1;
  void write_row(std::string& out, const Line& want, int row, int blanks_from, int first_style);
  std::vector<uint16_t> changed_styles(const Line& want, int row) const;
  void write_cells(std::string& out, const Line& want, int row, int& blanks_from, int only_style);
  std::string write_rows(const std::array<Line, Video::kRows>& want);
  std::string write_by_style(const std::array<Line, Video::kRows>& want);
  void write_changes(std::string& out, const std::array<Line, Video::kRows>& want);
  void write_cursor(std::string& out, const TextCursor& cursor);
  // The same for the whole frame.
  struct FrameState {
    std::array<Line, Video::kRows> shown;
    uint16_t pen;
    int cur_row;
    int cur_col;
  };
  FrameState frame_state() const;
  void set_frame_state(const FrameState& state);
  // What writing a row changes, to try another way of writing it.
  struct RowState {
    Line shown;
    uint16_t pen;
    int cur_row;
    int cur_col;
  };
  RowState row_state(int row) const;
  void set_row_state(int row, const RowState& state);

  ColourMode mode_;
  WriterFeatures features_;
  Placement place_;
  bool valid_ = false;
  std::array<Line, Video::kRows> shown_{};  // by row of the placement
  std::array<Line, Video::kRows> want_{};   // the frame being written, kept to spare setting it up each time
  // The video rows want_ was made from, by row of the placement: a row that
  // comes again unchanged keeps its line in want_, which after a frame the
  // terminal shows.
  std::array<Video::Row, Video::kRows> seen_{};
  bool seen_valid_ = false;
  uint16_t pen_ = kUnknown;  // the style the terminal writes with now
  int cur_row_ = 0;          // where the terminal cursor is, in placement rows; 0: unknown
  int cur_col_ = 0;
  int cursor_visible_ = -1;  // -1 unknown, else 0/1
  int cursor_shape_ = -1;    // -1 unknown, else the DECSCUSR number sent
};

// The notice shown instead of the screen while the terminal has fewer than
// 80 columns or 24 rows: cleared screen, the text wrapped to the width and
// centred, cursor hidden. Characters go out through glyphs where given.
std::string small_window_notice(int rows, int cols, const GlyphTable* glyphs = nullptr);
