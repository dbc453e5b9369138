#pragma once
// The operations on the two sheets that every part of the program shares.
#include "sheet/state.h"

// New: empty cells, seven columns of width 11 (decimals kept), cursor home,
// names empty, not modified, calculated.
void clear_current_sheet(State& s);

// Program start: both sheets empty with 2 decimals in every column, sheet A
// current, nothing frozen, all flags 0.
void initial_state(State& s);

void unfreeze(State& s);

// Exchanges the working and the parked set and everything that belongs to a
// sheet; the cursor stays within the used columns of both and below the
// frozen rows. Drawing is left to the caller.
void exchange_sheets(State& s);
