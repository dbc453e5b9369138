#pragma once
// Turns the emulated PC screen into the bytes an xterm-compatible terminal
// needs to show it, writing only what changed since the last frame.
#include <array>
#include <cstdint>
#include <string>

#include "platform/video.h"

enum class ColourMode { ansi16, truecolor, monochrome };

class TerminalWriter {
 public:
  explicit TerminalWriter(ColourMode mode);

  // The bytes that bring the terminal from what it shows now to this video
  // (characters, colours, text cursor); afterwards the video counts as shown.
  // Assumes autowrap is off; a full redraw switches it off itself.
  std::string frame(const Video& video);

  // What the terminal shows is unknown (start, resume, resize): the next
  // frame clears the terminal and redraws everything.
  void invalidate();

  ColourMode mode() const { return mode_; }

 private:
  // A cell as the terminal shows it: the glyph and the rendered style, so that
  // attributes that look alike (in monochrome) count as equal.
  struct Shown {
    char32_t glyph = 0;
    uint16_t style = kUnknown;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  static constexpr uint16_t kUnknown = 0xFFFF;

  uint16_t style_of(uint8_t attribute) const;
  void append_sgr(std::string& out, uint16_t style) const;
  void move_to(std::string& out, int row, int col);

  ColourMode mode_;
  bool valid_ = false;
  std::array<std::array<Shown, Video::kCols>, Video::kRows> shown_{};
  uint16_t pen_ = kUnknown;  // the style the terminal writes with now
  int cur_row_ = 0;          // where the terminal cursor is; 0: unknown
  int cur_col_ = 0;
  int cursor_visible_ = -1;  // -1 unknown, else 0/1
  int cursor_shape_ = -1;    // -1 unknown, else the DECSCUSR number sent
};

// The notice shown instead of the screen while the terminal has fewer than
// 80 columns or 25 rows: cleared screen, the text wrapped to the width and
// centred, cursor hidden.
std::string small_window_notice(int rows, int cols);
