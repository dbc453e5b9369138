#pragma once
// Freezing from the row and column menu.
#include "ui/state/state.h"

// "ZF": "s" freezes the rows above the cursor (only while the window starts
// at row 1), "a" lifts the freeze, Esc leaves it as it is.
void freeze_rows(State& s);
// "SF": a notice that freezing a column means nothing; waits for a key.
void freeze_column(State& s);
