/*
 * Turns code page 437 text into tiny pixel shapes and lays whole sheet rows out as a page. Each
 * character passes through two constant tables: its code picks a shape, and the shape picks up to
 * two strokes placed relative to the cell's corner. The page routine frames and fills its window,
 * then builds each row's text and draws it character by character. The blocks for letters are made
 * beforehand, in a colour of their own, and handed down through the calls.
 */
#include "engine/print/preview_page.h"

namespace {

using S = PreviewShape;
using K = PreviewStroke::Kind;

// An inclusive run of codes that share one shape; a single character has first equal to last.
struct CodeRange {
  uint8_t first;
  uint8_t last;
  PreviewShape shape;
};

// Every code not listed is a short block. Box characters from 179 to 218
// all appear here, each in the class of the lines it connects.
constexpr CodeRange kShapeTable[] = {
    {196, 196, S::horizontal},      {205, 205, S::horizontal},       // ─ ═
    {179, 179, S::vertical},        {186, 186, S::vertical},         // │ ║
    {180, 182, S::vertical_left},   {185, 185, S::vertical_left},    // ┤ ╡ ╢ ╣
    {201, 201, S::down_right},      {213, 214, S::down_right},       // ╔ ╒ ╓
    {218, 218, S::down_right},                                       // ┌
    {183, 184, S::down_left},       {187, 187, S::down_left},        // ╖ ╕ ╗
    {191, 191, S::down_left},                                        // ┐
    {192, 192, S::up_right},        {200, 200, S::up_right},         // └ ╚
    {211, 212, S::up_right},                                         // ╙ ╘
    {188, 190, S::up_left},         {217, 217, S::up_left},          // ╝ ╜ ╛ ┘
    {194, 194, S::horizontal_down}, {203, 203, S::horizontal_down},  // ┬ ╦
    {209, 210, S::horizontal_down},                                  // ╤ ╥
    {193, 193, S::horizontal_up},   {202, 202, S::horizontal_up},    // ┴ ╩
    {207, 208, S::horizontal_up},                                    // ╧ ╨
    {195, 195, S::vertical_right},  {198, 199, S::vertical_right},   // ├ ╞ ╟
    {204, 204, S::vertical_right},                                   // ╠
    {197, 197, S::cross},           {206, 206, S::cross},            // ┼ ╬
    {215, 216, S::cross},                                            // ╫ ╪
    {32, 32, S::nothing},           {255, 255, S::nothing},
    {44, 44, S::low_point},         {46, 46, S::low_point},          // , .
    {59, 59, S::low_point},                                          // ;
    {45, 45, S::dash},              {61, 61, S::dash},               // - =
    {236, 236, S::dash},            {247, 247, S::dash},             // ∞ ≈
    {254, 254, S::dash},                                             // ■
    {95, 95, S::underline},
    {39, 39, S::tick},              {96, 96, S::tick},               // ' `
    {248, 248, S::tick},                                             // °
    {34, 34, S::high_box},          {94, 94, S::high_box},           // " ^
    {126, 126, S::high_box},        {223, 223, S::high_box},         // ~ ▀
    {252, 253, S::high_box},                                         // ⁿ ²
    {48, 57, S::tall_block},                                         // digits
    {65, 93, S::tall_block},                                         // A-Z [ \ ]
    {21, 21, S::tall_block},        {33, 33, S::tall_block},         // § !
    {35, 38, S::tall_block},                                         // # $ % &
    {40, 41, S::tall_block},        {47, 47, S::tall_block},         // ( ) /
    {60, 60, S::tall_block},        {62, 63, S::tall_block},         // < > ?
    {123, 125, S::tall_block},                                       // { | }
    {128, 128, S::tall_block},                                       // Ç
    {142, 144, S::tall_block},                                       // Ä Å É
    {146, 146, S::tall_block},                                       // Æ
    {153, 154, S::tall_block},                                       // Ö Ü
    {156, 159, S::tall_block},                                       // £ ¥ ₧ ƒ
    {165, 165, S::tall_block},      {168, 168, S::tall_block},       // Ñ ¿
    {171, 173, S::tall_block},                                       // ½ ¼ ¡
    {176, 178, S::tall_block},                                       // ░ ▒ ▓
    {219, 219, S::tall_block},                                       // █
    {221, 222, S::tall_block},                                       // ▌ ▐
    {225, 225, S::tall_block},      {228, 228, S::tall_block},       // ß Σ
    {234, 234, S::tall_block},                                       // Ω
    {238, 239, S::tall_block},                                       // ε ∩
    {244, 245, S::tall_block},                                       // ⌠ ⌡
    {251, 251, S::tall_block},                                       // √
};

// Expands the ranges at compile time into one entry per code, so that drawing needs only an array
// access. Where two ranges covered the same code, the later one would win.
constexpr std::array<PreviewShape, 256> build_shapes() {
  std::array<PreviewShape, 256> shapes{};
  // Needed because a zeroed entry means nothing, the first enumerator: without the fill, unlisted
  // codes such as small letters would vanish from the page.
  shapes.fill(S::short_block);
  // The inner counter is an int because one range ends at 255: a uint8_t would wrap to 0 there and
  // the loop would not end.
  for (const CodeRange& r : kShapeTable)
    for (int c = r.first; c <= r.last; ++c) shapes[static_cast<size_t>(c)] = r.shape;
  return shapes;
}
constexpr std::array<PreviewShape, 256> kShapes = build_shapes();

// Offsets may be negative, hence the signed fields; the casts are required because braces refuse
// to narrow an int parameter.
constexpr PreviewStroke line(int x1, int y1, int x2, int y2) {
  return {K::line, static_cast<int8_t>(x1), static_cast<int8_t>(y1), static_cast<int8_t>(x2),
          static_cast<int8_t>(y2)};
}
// The position is repeated as the end point, though drawing a point reads only x1 and y1.
constexpr PreviewStroke point(int x, int y) {
  return {K::point, static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(x), static_cast<int8_t>(y)};
}

// The horizontal pieces reach one pixel into the cell on the left and the
// vertical ones one pixel into the row above, so that box lines drawn
// character by character join up.
constexpr PreviewStroke kHorizontal = line(-1, 1, 2, 1);
// With rows 5 pixels apart, offset -1 is offset 4 of the cell above, the one pixel that cell's own
// line, ending at 3, leaves open.
constexpr PreviewStroke kVertical = line(1, -1, 1, 3);
// Fills the second place of shapes that need one stroke or less; its kind makes the drawing loop
// pass over it.
constexpr PreviewStroke kNone{};

// Indexed by PreviewShape.
constexpr std::array<std::array<PreviewStroke, 2>, kPreviewShapes> kStrokes = {{
    {kNone, kNone},                               // nothing
    {kHorizontal, kNone},                         // horizontal
    {kVertical, kNone},                           // vertical
    {kVertical, line(-1, 1, 0, 1)},               // vertical_left
    {line(1, 1, 1, 3), point(2, 1)},              // down_right
    {line(-1, 1, 1, 1), line(1, 2, 1, 3)},        // down_left
    {line(1, -1, 1, 1), point(2, 1)},             // up_right
    {line(-1, 1, 1, 1), line(1, 0, 1, -1)},       // up_left
    {kHorizontal, line(1, 2, 1, 3)},              // horizontal_down
    {kHorizontal, line(1, 0, 1, -1)},             // horizontal_up
    {kVertical, point(2, 1)},                     // vertical_right
    {kHorizontal, kVertical},                     // cross
    {point(1, 3), kNone},                         // low_point
    {line(0, 2, 2, 2), kNone},                    // dash
    {line(0, 3, 2, 3), kNone},                    // underline
    {point(1, 0), point(1, 1)},                   // tick
    {PreviewStroke{K::box, 0, 0, 2, 1}, kNone},   // high_box
    {PreviewStroke{K::tall, 0, 0, 0, 0}, kNone},  // tall_block
    {PreviewStroke{K::short_, 0, 1, 0, 1}, kNone},  // short_block
}};

// Position k of a row text has its cell at x = 27 + 4k; the n-th row drawn
// lies at y = 6 + 5n.
constexpr int kRowLeft = 27;
// Shapes other than box lines stay within offsets 0 to 2 across and 0 to 3 down, which leaves a
// gap of one pixel between characters and between rows.
constexpr int kCellWidth = 4;
constexpr int kCellHeight = 5;
// Lies one row above the first row drawn, because y advances before drawing: the first row is at
// 11 and the 66th at 336.
constexpr int kFirstRowY = 6;

}  // namespace

PreviewShape preview_shape(uint8_t code) { return kShapes[code]; }

// The reference points into the constant table and stays valid for the whole run. The index is not
// checked, so the shape must be one of the enumerators.
const std::array<PreviewStroke, 2>& preview_strokes(PreviewShape shape) {
  return kStrokes[static_cast<size_t>(shape)];
}

// The stroke table puts the short block one pixel lower than the tall one, so that heights of 3
// and 4 both end at offset 3, like letters on a common baseline.
PreviewBlocks preview_blocks(int colour) { return {PixelBlock::filled(3, 3, colour), PixelBlock::filled(3, 4, colour)}; }

// Columns count from 1, and the first one of width 0 ends the used ones.
std::string preview_row_text(const CellSet& set, int row) {
  std::string text;
  for (int c = 1; c <= kLastColumn && set.columns[c].width > 0; ++c) text += set.at(row, c).display;
  size_t end = text.find_last_not_of(' ');
  // A row of blanks, or one without used columns, gives npos and becomes empty; otherwise end is
  // the index of the last visible character, so the length to keep is one more.
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

// The colour applies to lines, points and boxes only. The blocks keep the colour they were made
// with, so a page in one colour needs the same value in both places.
void draw_preview_char(Canvas& canvas, const PreviewBlocks& blocks, uint8_t code, int x, int y, int colour) {
  for (const PreviewStroke& s : kStrokes[static_cast<size_t>(kShapes[code])]) {
    switch (s.kind) {
      case K::none: break;
      case K::line: canvas.line(x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour); break;
      case K::point: canvas.point(x + s.x1, y + s.y1, colour); break;
      case K::box: canvas.fill_box(x + s.x1, y + s.y1, x + s.x2, y + s.y2, colour); break;
      case K::tall: canvas.put_block(x + s.x1, y + s.y1, blocks.tall_block); break;
      case K::short_: canvas.put_block(x + s.x1, y + s.y1, blocks.short_block); break;
    }
  }
}

void draw_preview_row(Canvas& canvas, const PreviewBlocks& blocks, std::string_view text, int y, int colour) {
  // Leading blanks have no strokes, so the start moves past them at once.
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  int x = kRowLeft + kCellWidth * static_cast<int>(first);
  for (size_t i = first; i < text.size(); ++i) {
    // Advancing before drawing makes positions count from 1: the character at index 0 lands at x =
    // 31, the one at index 76 at x = 335.
    x += kCellWidth;
    draw_preview_char(canvas, blocks, static_cast<uint8_t>(text[i]), x, y, colour);
  }
}

void draw_preview_page(Canvas& canvas, const PreviewBlocks& blocks, const CellSet& set, int first, int last,
                       int colour) {
  // The frame lies one pixel outside the page window, and an earlier call leaves the viewport on
  // that window, so it is reset before the box is drawn.
  canvas.reset_viewport();
  canvas.box(kPageLeft - 1, kPageTop - 1, kPageRight + 1, kPageBottom + 1, kPageFrameColour);
  canvas.set_viewport(kPageLeft, kPageTop, kPageRight, kPageBottom);
  // Comes after the viewport is set, so that it clears the rows of an earlier range without
  // touching the frame.
  canvas.fill(kPageColour);
  int y = kFirstRowY;
  // The height follows the place in the range, not the row number: with rows 34 to 99, row 34 is
  // drawn at y = 11, just where row 1 is with rows 1 to 66.
  for (int r = first; r <= last; ++r) {
    y += kCellHeight;
    draw_preview_row(canvas, blocks, preview_row_text(set, r), y, colour);
  }
}
