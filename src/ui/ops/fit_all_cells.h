#pragma once
#include <vector>

#include "engine/sheet/fit_cells.h"
#include "ui/state/state.h"

// The message that some number no longer fits, once, when any does.
void report_unfit_cells(State& s, const std::vector<CellPosition>& unfit);

// Every cell fitted to its column again; reports once when a number no
// longer fits, and draws the ruler.
void fit_all_cells(State& s);
