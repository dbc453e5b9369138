/*
 * Picks two answers out of the terminal's input stream and chooses the drawing style from such
 * facts. feed() is a state machine over single bytes whose state outlives the call, so an answer
 * may arrive split over several reads. At a sequence's final byte it hands the collected
 * parameters to finish(), which updates the results. The two free functions at the end keep no
 * state.
 */
#include "platform/posix/canvas_terminal.h"

#include <sys/ioctl.h>

#include <cstring>
#include <string>

namespace {

// The numbers of a parameter string "62;4;22" (a leading "?" skipped).
int parameters(std::string_view s, int* out, int max) {
  // The result counts fields, not stored values: those past max are dropped but still counted, so
  // a caller must bound its loop. An empty field gives -1: "62;;4" stores 62, -1, 4 and returns 3.
  int count = 0;
  int value = -1;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // Clamping after each digit keeps the next multiplication by ten from overflowing.
      if (value > 99999) value = 99999;
    } else if (c == ';') {
      if (count < max) out[count] = value;
      ++count;
      value = -1;
    }
  }
  if (count < max) out[count] = value;
  return count + 1;
}

}  // namespace

void TerminalAnswers::feed(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    switch (step_) {
      case Step::ground:
        if (b == 0x1B) step_ = Step::esc;
        break;
      case Step::esc:
        length_ = 0;
        step_ = b == '[' ? Step::csi : b == 0x1B ? Step::esc : Step::ground;
        break;
      case Step::csi:
        if (b >= 0x20 && b <= 0x3F) {
          if (length_ < sizeof seq_) seq_[length_++] = ch;
          else step_ = Step::ground;  // longer than any answer
        } else if (b >= 0x40 && b <= 0x7E) {
          finish(ch);
          step_ = Step::ground;
        } else {
          step_ = b == 0x1B ? Step::esc : Step::ground;
        }
        break;
    }
  }
}

void TerminalAnswers::finish(char final_byte) {
  std::string_view seq(seq_, length_);
  int p[16];
  if (final_byte == 'c' && !seq.empty() && seq[0] == '?') {
    int n = parameters(seq.substr(1), p, 16);
    answered_ = true;
    // Below 62 the first number names an old model and the rest are no
    // attribute list; a VT132 answers 4;6.
    sixel_ = false;
    if (p[0] >= 62)
      for (int i = 1; i < n && i < 16; ++i) sixel_ = sixel_ || p[i] == 4;
  } else if (final_byte == 't' && !seq.empty() && seq[0] != '?') {
    int n = parameters(seq, p, 16);
    // "6;20;10" sets height 20 and width 10; a missing or zero size leaves the earlier values.
    if (n == 3 && p[0] == 6 && p[1] > 0 && p[2] > 0) {
      cell_height_ = p[1];
      cell_width_ = p[2];
    }
  }
}

CanvasStyle canvas_style(const char* forced, const char* term, bool sixel_reported) {
  if (forced) {
    if (std::strcmp(forced, "sixel") == 0) return CanvasStyle::sixel;
    if (std::strcmp(forced, "braille") == 0) return CanvasStyle::braille;
    if (std::strcmp(forced, "blocks") == 0) return CanvasStyle::blocks;
  }
  if (sixel_reported) return CanvasStyle::sixel;
  if (term && std::strncmp(term, "linux", 5) == 0) return CanvasStyle::blocks;
  return CanvasStyle::braille;
}

CellPixels cell_pixels_of_window(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
  // Integer division rounds down: 805 pixels over 80 columns give 10.
  return {ws.ws_xpixel / ws.ws_col, ws.ws_ypixel / ws.ws_row};
}
