#pragma once
// The two texts of one cell copied into another cell, the display text made
// for the target's column. The formula's references are left to the cell
// copy adjustment: copy_cell (structure_operations.h) runs both.
#include "engine/sheet/worksheet.h"

// Returns true when a number did not fit the target column (it shows "≈").
bool copy_cell_texts(CellSet& cells, int source_row, int source_column, int target_row, int target_column);
