#pragma once
// Shows the graphics screen in a terminal, on the 80 × 25 cells where the
// text screen stands: as sixel pixels, or as Unicode braille or block
// characters; the canvas's text layer always as real terminal text.
#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/posix/terminal_writer.h"

enum class CanvasStyle : uint8_t { sixel, braille, blocks };

struct CanvasTarget {
  CanvasStyle style = CanvasStyle::braille;
  ColourMode colour = ColourMode::ansi16;
  int cell_width = 10;  // pixels of a terminal cell, for sixel
  int cell_height = 20;
  int rows = 25;  // the terminal's rows
  int top = 0;    // where the screen stands in a larger window
  int left = 0;
  friend bool operator==(const CanvasTarget&, const CanvasTarget&) = default;
};

// One terminal cell of the picture: a glyph in two PC colours.
struct CanvasCell {
  char32_t glyph = U' ';
  int fg = 7;
  int bg = 0;
  bool text = false;  // from the text layer
  friend bool operator==(const CanvasCell&, const CanvasCell&) = default;
};
using CanvasCells = std::array<std::array<CanvasCell, 80>, 25>;

// The canvas as cells of braille (2 × 4 dots) or half blocks (1 × 2). A
// cell takes its commonest colour as background and the next as the dots,
// and a dot is set where any pixel under it differs from the background,
// so that one-pixel lines survive the reduction.
CanvasCells canvas_cells(const Canvas& canvas, CanvasStyle style);

// The terminal columns that hold text-layer characters: sixel images leave
// them out, so that no text is ever printed over an image.
std::array<bool, 80> text_columns(const Canvas& canvas);

// The bytes that show the canvas from the terminal's top-left cell; the
// cursor is hidden. With sixel, the columns without text become images;
// an image never reaches the terminal's last row, which would scroll it.
std::string canvas_frame(const Canvas& canvas, const CanvasTarget& target);

// Sends a frame only for a picture or a target it has not shown yet.
class CanvasPresenter {
 public:
  std::string frame(const Canvas& canvas, const CanvasTarget& target);
  // What the terminal shows is unknown: the next frame clears and redraws.
  void invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  uint64_t version_ = 0;
  CanvasTarget target_;
};
