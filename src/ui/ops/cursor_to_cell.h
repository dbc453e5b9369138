#pragma once
#include "ui/state/state.h"

// Puts the cell cursor on (row, column) of the window. A row outside the
// window is paged to (page to row); a row behind the frozen rows is left to
// the status update, which moves the cursor below them. True when the window
// moved; drawing is the caller's.
bool move_cursor_to(State& s, int row, int column);
