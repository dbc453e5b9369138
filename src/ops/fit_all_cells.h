#pragma once
#include "sheet/state.h"

// After the widths or the decimals changed (and after loading): recomputes
// the column starts, makes every cell of the used columns fit its column
// again, reports once when a number no longer fits, and draws the ruler.
void fit_all_cells(State& s);
