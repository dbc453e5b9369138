// The corner table: which piece a move leaves behind after the one before.
#include "ui/drawing/line_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

// The sides of a box character that its lines reach.
enum Side { top = 1, bottom = 2, left = 4, right = 8 };

struct Piece {
  const char* single;
  const char* double_line;
  int sides;
};

constexpr Piece kPieces[] = {
    {"┌", "╔", right | bottom}, {"─", "═", left | right}, {"┐", "╗", left | bottom},
    {"│", "║", top | bottom},    {"┘", "╝", top | left},  {"└", "╚", top | right},
};

constexpr LineDirection kAll[] = {LineDirection::none, LineDirection::right, LineDirection::left, LineDirection::up, LineDirection::down};

int toward(LineDirection d) {
  switch (d) {
    case LineDirection::right: return right;
    case LineDirection::left: return left;
    case LineDirection::up: return top;
    case LineDirection::down: return bottom;
    case LineDirection::none: break;
  }
  return 0;
}

int opposite(int side) {
  switch (side) {
    case right: return left;
    case left: return right;
    case top: return bottom;
    case bottom: return top;
  }
  return 0;
}

std::string glyph(uint8_t ch) { return cp437_to_utf8(std::string(1, static_cast<char>(ch))); }

// A line that turns joins the side it came in from with the side it leaves
// by; one that goes straight on, starts anew or turns back is a straight
// piece of its own direction.
TEST(LinePiece, EveryMoveJoinsWhereTheLineCameFromWithWhereItGoes) {
  for (LineDirection d : kAll) {
    if (d == LineDirection::none) continue;
    for (LineDirection p : kAll) {
      int out = toward(d);
      int in = opposite(toward(p));
      int sides = (p == LineDirection::none || in == out || in == opposite(out)) ? (out | opposite(out)) : (in | out);
      for (const Piece& piece : kPieces) {
        if (piece.sides != sides) continue;
        EXPECT_EQ(glyph(line_char(kSingleLine, d, p)), piece.single)
            << "move " << int(d) << " after " << int(p);
        EXPECT_EQ(glyph(line_char(kDoubleLine, d, p)), piece.double_line)
            << "move " << int(d) << " after " << int(p);
      }
    }
  }
}

// Against the border no move happens: a cursor that had no direction yet
// leaves a horizontal piece.
TEST(LinePiece, NoDirectionGivesTheHorizontalPiece) {
  for (LineDirection p : {LineDirection::none, LineDirection::right, LineDirection::left}) {
    EXPECT_EQ(glyph(line_char(kSingleLine, LineDirection::none, p)), "─") << int(p);
    EXPECT_EQ(glyph(line_char(kDoubleLine, LineDirection::none, p)), "═") << int(p);
  }
}

}  // namespace
