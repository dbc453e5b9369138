/*
 * Undoes CellValues::place, frame offset included, to parse a cell's display text; frame places
 * give 0.
 */
#include "engine/formula/cell_values.h"

#include "engine/sheet/cell_format.h"

double CellValues::read(size_t place) const {
  int row = static_cast<int>(place / kFrameColumns) - kFrame;
  int column = static_cast<int>(place % kFrameColumns) - kFrame;
  return in_grid(row, column) ? cell_value(cells_.at(row, column)) : 0.0;
}
