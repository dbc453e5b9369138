#pragma once
// After the widths or the decimals changed, and after loading: the column
// starts computed again and every cell of the used columns made to fit its
// column.
#include <vector>

#include "engine/sheet/worksheet.h"

// The cells whose number no longer fits: they show "≈" and their last digits.
std::vector<CellPosition> fit_cells(CellSet& set);
