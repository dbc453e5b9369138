#include "formula/cell_values.h"

#include "sheet/cell_format.h"

double CellValues::read(int row, int column) const { return cell_value(cells_.at(row, column)); }
