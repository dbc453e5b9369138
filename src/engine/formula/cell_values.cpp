/*
 * Fills the cache's frame when it is built and parses a grid cell's display text when value_at()
 * first asks for it, so no frame place reaches read().
 */
#include "engine/formula/cell_values.h"

#include "engine/sheet/cell_format.h"

CellValues::CellValues(const CellSet& cells) : cells_(cells) {
  // Everything outside the grid is known: 0.
  for (int row = -kFrame; row <= kLastRow + kFrame; ++row)
    for (int column = -kFrame; column <= kLastColumn + kFrame; ++column)
      if (!in_grid(row, column)) {
        known_[place(row, column)] = true;
        values_[place(row, column)] = 0.0;
      }
}

double CellValues::read(size_t place) const {
  // Undoes place(): (1,1) lies at 3 * kFrameColumns + 3, and 3 - kFrame gives 1 for both.
  int row = static_cast<int>(place / kFrameColumns) - kFrame;
  int column = static_cast<int>(place % kFrameColumns) - kFrame;
  return cell_value(cells_.at(row, column));
}
