#pragma once
#include "ui/state/state.h"

// Alt+S: the cell cursor to a cell typed as row,column; the window pages
// when the row is not in it.
void jump_to_cell(State& s);
