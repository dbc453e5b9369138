#pragma once
// Glyphs of code page 437 in a cell of 8 x 14 pixels, for text written on
// the graphics screen, where a picture of it must show the text too.
#include <cstdint>

inline constexpr int kGlyphColumns = 8;
inline constexpr int kGlyphRows = 14;

// The pixels of one row of the character's glyph, the leftmost in the high
// bit; 0 outside the glyph.
uint8_t glyph_row(uint8_t ch, int row);
