/*
 * Lays out the used columns from left to right, then refits each of their cells in place and
 * collects the positions that overflow. Each start builds on the column before it: with width 11,
 * column 1 starts at 3 and column 2 at 14.
 */
#include "engine/sheet/fit_cells.h"

#include <utility>

#include "engine/sheet/cell_format.h"

std::vector<CellPosition> fit_cells(CellSet& set) {
  auto& columns = set.columns;
  int used = used_columns(set);
  // Behind the first unused column nothing is on screen: no start there.
  for (int c = 1; c <= kLastColumn; ++c)
    columns[c].start = c > used ? 0 : c == 1 ? kFirstCellScreenColumn : columns[c - 1].start + columns[c - 1].width;

  std::vector<CellPosition> unfit;
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= used; ++c) {
      Cell& cell = set.at(r, c);
      FormattedCell fitted = fit_cell(cell.display, cell.formula, columns[c].decimals, columns[c].width);
      cell.display = std::move(fitted.display);
      if (fitted.overflow) unfit.push_back({r, c});
    }
  }
  return unfit;
}
