#pragma once
// The operations on the two sheets that every part of the program shares.
#include "ui/state/state.h"

// New: empty cells, seven columns of width 11 (decimals kept), cursor home,
// names empty, not modified, calculated.
void clear_current_sheet(State& s);

// The window at the sheet's top, the cursor and its previous place on (1,1).
void cursor_home(State& s);

// Program start: the initial workbook, the cursor home.
void initial_state(State& s);

// The other sheet's data becomes current (swap_sheets); the cursor stays
// within the used columns of both and below the frozen rows. Drawing is left
// to the caller.
void exchange_sheets(State& s);
