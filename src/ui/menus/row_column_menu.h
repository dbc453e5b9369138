#pragma once
#include "ui/state/state.h"

// The row and column menu of the entry menu: a two-letter code on row 25
// chooses a row or column operation, which runs on the current sheet. Returns
// when the operation has finished or the menu was left with Esc or an empty
// entry.
void row_column_menu(State& s);
