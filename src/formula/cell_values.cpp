/*
 * Sets up a table of cell values with a frame of zeros, known in advance, around the grid, and
 * reads a single cell's number from the sheet.
 */
#include "formula/cell_values.h"

#include "sheet/cell_format.h"

CellValues::CellValues(const CellSet& cells) : cells_(cells) {
  // Everything outside the grid is known: 0.
  for (int row = -kFrame; row <= kLastRow + kFrame; ++row)
    for (int column = -kFrame; column <= kLastColumn + kFrame; ++column)
      if (!in_grid(row, column)) {
        known_[index(row, column)] = true;
        values_[index(row, column)] = 0.0;
      }
}

double CellValues::read(int row, int column) const { return cell_value(cells_.at(row, column)); }
