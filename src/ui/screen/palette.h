#pragma once
// Text attributes of the screen's places, from the colour roles.
#include "platform/video.h"
#include "ui/state/state.h"

inline uint8_t cell_colours(const State& s) { return attr(s.colours.cell_text, s.colours.cell_bg); }
inline uint8_t bar_colours(const State& s) { return attr(s.colours.bar_text, s.colours.bar_bg); }
inline uint8_t highlight_colours(const State& s) { return attr(s.colours.highlight_text, s.colours.bar_bg); }
inline uint8_t cursor_colours(const State& s) { return attr(s.colours.cursor_text, s.colours.cursor_bg); }
inline uint8_t key_colours(const State& s) { return attr(s.colours.key_text, s.colours.key_bg); }
inline uint8_t frozen_colours(const State& s) { return attr(s.colours.key_text, s.colours.cell_bg); }
inline uint8_t thumb_colours(const State& s) { return attr(s.colours.cell_bg, s.colours.bar_bg); }
// Light grey on black: the screen the program leaves behind and its error boxes.
inline constexpr uint8_t kPlainColours = attr(7, 0);
