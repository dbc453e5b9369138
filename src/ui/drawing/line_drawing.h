#pragma once
// Box-line drawing: single or double lines drawn with a free text cursor into
// the display texts of the current sheet, so that they are saved, printed and
// previewed with it. Corners follow from the last two moves.
#include <array>
#include <cstdint>

#include "ui/state/state.h"

// The direction of a move of the free cursor; none after a switch of the pen
// or the eraser.
enum class LineDirection : uint8_t { none = 0, right = 1, left = 2, up = 3, down = 4 };

// A line set: eleven box characters; the drawing uses the first six
// (corner from below to the right, horizontal, corner from the left down,
// vertical, corner from above to the left, corner from above to the right).
using LineSet = std::array<uint8_t, 11>;
inline constexpr LineSet kSingleLine = {218, 196, 191, 179, 217, 192, 194, 180, 193, 195, 197};
inline constexpr LineSet kDoubleLine = {201, 205, 187, 186, 188, 200, 203, 185, 202, 204, 206};

// The entry (1 to 6) of a line set that the current move leaves behind after
// the previous one, indexed [current][previous].
inline constexpr std::array<std::array<uint8_t, 5>, 5> kLinePiece = {{
    //  none right left up down   (previous)
    {{2, 2, 2, 6, 6}},  // none
    {{2, 2, 2, 1, 6}},  // right
    {{2, 2, 2, 3, 5}},  // left
    {{4, 5, 6, 4, 4}},  // up
    {{4, 3, 1, 4, 4}},  // down
}};

constexpr uint8_t line_char(const LineSet& set, LineDirection current, LineDirection previous) {
  return set[kLinePiece[static_cast<int>(current)][static_cast<int>(previous)] - 1];
}

// The drawing mode of the entry menu's Grafik command on the current sheet:
// asks for the line type, then draws until Esc. Choosing a type marks the
// sheet as modified; the answer is a single blank afterwards. The cell cursor
// is left where it was; the caller's status update shows it again.
void line_drawing(State& s);
