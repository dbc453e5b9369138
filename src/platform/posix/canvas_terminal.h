#pragma once
// What the terminal can do with the graphics screen: sixel pixels, told by
// its answer to the primary device-attributes query, and the size of a
// character cell in pixels, told by CSI 16 t or the window-size call.
#include <string_view>

#include "platform/posix/canvas_presenter.h"

// Watches the bytes that arrive from the terminal for the answers to
// kQuery. It only looks: the bytes still go to the key decoder, which
// swallows the answers, so that no key typed meanwhile gets lost.
class TerminalAnswers {
 public:
  // Cell size first: terminals answer in order, and all of them answer the
  // device attributes, so that answer ends the wait.
  static constexpr std::string_view kQuery = "\x1b[16t\x1b[c";

  void feed(std::string_view bytes);

  // The device attributes have arrived.
  bool answered() const { return answered_; }
  // A VT220-class terminal (or later) that lists attribute 4, sixel graphics.
  bool sixel() const { return sixel_; }
  // From CSI 6 ; height ; width t; 0 while unknown.
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }

 private:
  void finish(char final_byte);

  enum class Step : unsigned char { ground, esc, csi };
  Step step_ = Step::ground;
  std::string_view::size_type length_ = 0;
  char seq_[48] = {};
  bool answered_ = false;
  bool sixel_ = false;
  int cell_width_ = 0;
  int cell_height_ = 0;
};

// How the graphics screen is shown: ZELLWERK_CANVAS ("sixel", "braille" or
// "blocks") when set, else sixel where the terminal reported it, blocks on
// the Linux console (whose font has no braille), braille elsewhere.
CanvasStyle canvas_style(const char* forced, const char* term, bool sixel_reported);

// The cell size in pixels from the terminal's window size, when it tells
// the pixels; {0, 0} otherwise.
struct CellPixels {
  int width = 0;
  int height = 0;
};
CellPixels cell_pixels_of_window(int fd);
