#pragma once
#include "ui/state/state.h"

// Puts the cell cursor on (row, column) of the window. A row outside the
// window is paged to (page to row); one that would still stand behind the
// frozen rows becomes the first row below them, so that the status update
// does not push the cursor off it. True when the window moved; drawing is
// the caller's.
bool move_cursor_to(State& s, int row, int column);
