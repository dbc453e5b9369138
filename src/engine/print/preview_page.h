#pragma once
// The print preview's page: every character of the sheet as a small pixel
// shape in a cell of 4 × 5 pixels, so that 66 rows fit on one screen and the
// layout, the filled areas and the box lines stay recognisable.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "engine/sheet/worksheet.h"

enum class PreviewShape : uint8_t {
  nothing,
  horizontal,       // ─ ═
  vertical,         // │ ║
  vertical_left,    // ┤ ╡ ╢ ╣
  down_right,       // ┌ ╔ ╒ ╓
  down_left,        // ┐ ╗ ╕ ╖
  up_right,         // └ ╚ ╙ ╘
  up_left,          // ┘ ╝ ╜ ╛
  horizontal_down,  // ┬ ╦ ╤ ╥
  horizontal_up,    // ┴ ╩ ╧ ╨
  vertical_right,   // ├ ╠ ╞ ╟
  cross,            // ┼ ╬ ╫ ╪
  low_point,        // , . ;
  dash,             // - = …
  underline,        // _
  tick,             // ' ` °
  high_box,         // " ^ ~ …
  tall_block,       // capitals, digits, most signs
  short_block,      // everything else: small letters among them
};
inline constexpr int kPreviewShapes = static_cast<int>(PreviewShape::short_block) + 1;

// The shape table: which shape each code page 437 character gets.
PreviewShape preview_shape(uint8_t code);

// One stroke of a shape, relative to the top-left corner (x, y) of the
// character's cell.
struct PreviewStroke {
  enum class Kind : uint8_t { none, line, point, box, tall, short_ } kind = Kind::none;
  int8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
const std::array<PreviewStroke, 2>& preview_strokes(PreviewShape shape);

// The two small filled blocks the letters are made of, prepared once.
struct PreviewBlocks {
  PixelBlock short_block;  // 3 × 3
  PixelBlock tall_block;   // 3 × 4
};
PreviewBlocks preview_blocks(int colour);

// The page window on the graphics screen, wide enough that the 77th
// character of a full row (x 335 to 337 on the page) is not cut off.
inline constexpr int kPageLeft = 20;
inline constexpr int kPageTop = 2;
inline constexpr int kPageRight = 369;
inline constexpr int kPageBottom = 347;
inline constexpr int kPageColour = 15;
inline constexpr int kPageFrameColour = 1;

// The display texts of the used columns of a sheet row joined, without
// trailing blanks.
std::string preview_row_text(const CellSet& set, int row);

// One character's shape with its cell's top-left corner at (x, y).
void draw_preview_char(Canvas& canvas, const PreviewBlocks& blocks, uint8_t code, int x, int y, int colour);
// A row text at height y: position k of the text has its cell at x = 27 + 4k.
void draw_preview_row(Canvas& canvas, const PreviewBlocks& blocks, std::string_view text, int y, int colour);
// The page window set up, filled and framed, and the sheet rows first to
// last on it; the viewport stays on the page window.
void draw_preview_page(Canvas& canvas, const PreviewBlocks& blocks, const CellSet& set, int first, int last,
                       int colour);
