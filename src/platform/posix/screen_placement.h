#pragma once
// Where the 80 × 25 screen stands in a terminal window: centred in a larger
// one; in a window of 24 rows one row is left out, the one away from where
// the user works; smaller windows cannot show it.
#include <optional>

#include "platform/event.h"
#include "platform/posix/terminal_writer.h"

// The smallest window the program works in.
inline constexpr int kLeastRows = 24;

// Nothing when the window is too small; a window that does not tell its
// size (0) counts as 80 × 25.
std::optional<Placement> screen_placement(int rows, int cols, const Video& video);

// A mouse report in terminal cells as the video cell it points at, clamped
// to the screen; false when it lies outside the screen.
bool mouse_on_screen(const Placement& placement, MouseReport& report);
