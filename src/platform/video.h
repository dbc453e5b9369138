#pragma once
// The PC text screen: 25 rows of 80 character-and-attribute cells and the
// text cursor. Rows and columns count from 1, as the screen layout does.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// A text attribute: foreground colour in the low nibble, background in the
// high nibble; all 16 colours are allowed for the background.
constexpr uint8_t attr(int fg, int bg) { return static_cast<uint8_t>((fg & 15) | (bg & 15) << 4); }

struct VideoCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const VideoCell&, const VideoCell&) = default;
};

struct TextCursor {
  int row = 1;
  int col = 1;
  bool visible = false;
  int first_line = 5;  // cursor shape in scan lines, as the editor sets it
  int last_line = 7;
  friend bool operator==(const TextCursor&, const TextCursor&) = default;
};

class Video {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;
  static constexpr size_t kRowBytes = 160;

  // Writes text from (row, col) on; what passes column 80 is cut off.
  void put(int row, int col, std::string_view text, uint8_t attribute);
  void put_char(int row, int col, uint8_t ch, uint8_t attribute);
  void fill(int row, int col, int count, uint8_t ch, uint8_t attribute);
  void clear(uint8_t attribute);

  using Row = std::array<VideoCell, kCols>;
  const VideoCell& at(int row, int col) const { return cells_[row - 1][col - 1]; }
  const Row& row(int row) const { return cells_[row - 1]; }
  // The characters of a row piece, for tests and for reading back the screen.
  std::string text(int row, int col = 1, int count = kCols) const;

  // Exactly the 160-bytes-per-row image of video memory: character, attribute.
  std::string save_rows(int first, int last) const;
  void restore_rows(std::string_view image, int first);

  TextCursor cursor;
  // The screen in front is read from its top row (the width editor's live
  // ruler, the help page's title): a window one row short leaves out row 25
  // instead of row 1.
  bool works_at_top = false;

  friend bool operator==(const Video&, const Video&) = default;

 private:
  std::array<Row, kRows> cells_{};
};

// The screen works at its top row while this lives, and as before afterwards.
class WorkingAtTop {
 public:
  explicit WorkingAtTop(Video& video) : video_(video), before_(std::exchange(video.works_at_top, true)) {}
  ~WorkingAtTop() { video_.works_at_top = before_; }
  WorkingAtTop(const WorkingAtTop&) = delete;
  WorkingAtTop& operator=(const WorkingAtTop&) = delete;

 private:
  Video& video_;
  bool before_;
};
