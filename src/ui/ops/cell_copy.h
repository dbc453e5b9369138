#pragma once
#include "ui/state/state.h"

// Alt+K: the cursor cell copied into every cell of a range typed as two
// corners; formulas follow as relative references. The cursor ends on the
// range's upper left cell.
void cell_copy(State& s);

// One cell of the copy: the texts made for the target's column (a beep when
// a number does not fit), the references shifted by the distance (a message
// when one leaves the sheet), the sheet modified and not calculated.
void copy_one_cell(State& s, int source_row, int source_column, int target_row, int target_column);
