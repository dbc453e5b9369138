/*
 * Moves, copies and swaps pieces of single columns inside one sheet. Each operation checks its
 * ranges before it writes, so a refused call returns false with the sheet unchanged. The cells are
 * moved first and then fitted, since a display text still has the width of the column it came
 * from. Overflows are gathered into one result while the work goes on to the last cell.
 */
#include "engine/ops/column_range_moves.h"

#include <utility>
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "engine/sheet/cell_format.h"

namespace {

// The column must lie within the used columns, not just within the sheet; the used count is taken
// from the sheet at each call.
bool valid_range(const CellSet& cells, int first_row, int column, int last_row) {
  return first_row >= 1 && first_row <= last_row && last_row <= kLastRow && column >= 1 &&
         column <= used_columns(cells);
}

// Makes the display text of (row, column) as wide as its column; true when
// its number no longer fits.
bool fit(CellSet& cells, int row, int column) {
  Cell& cell = cells.at(row, column);
  const Column& layout = cells.columns[column];
  FormattedCell f = fit_cell(cell.display, cell.formula, layout.decimals, layout.width);
  cell.display = std::move(f.display);
  return f.overflow;
}

// An empty cell is a text cell holding as many blanks as its column is wide, not an empty string.
void clear(CellSet& cells, int row, int column) {
  cells.at(row, column) = {std::string(static_cast<size_t>(cells.columns[column].width), ' '), kTextTag};
}

}  // namespace

bool insert_into_column_range(CellSet& cells, int first_row, int column, int last_row) {
  if (!valid_range(cells, first_row, column, last_row)) return false;
  const int n = used_columns(cells);
  bool error = false;
  // Runs from the right so that each cell is read before it is overwritten. With n = 5 and column
  // = 2 the moves are 4 to 5, 3 to 4 and 2 to 3; the other direction would spread column 2 over
  // the whole row.
  for (int c = n; c > column; --c)
    for (int r = first_row; r <= last_row; ++r) {
      cells.at(r, c) = cells.at(r, c - 1);
      // The |= calls fit every time; a short-circuiting || would leave the cells after the first
      // overflow unfitted.
      error |= fit(cells, r, c);
    }
  for (int r = first_row; r <= last_row; ++r) clear(cells, r, column);
  return error;
}

bool delete_from_column_range(CellSet& cells, int first_row, int column, int last_row) {
  if (!valid_range(cells, first_row, column, last_row)) return false;
  const int n = used_columns(cells);
  bool error = false;
  // Runs from the left, again to read before overwriting: with n = 5 and column = 2, 3 goes to 2,
  // 4 to 3 and 5 to 4. For column = n nothing moves and only the clearing below is done.
  for (int c = column; c < n; ++c)
    for (int r = first_row; r <= last_row; ++r) {
      cells.at(r, c) = cells.at(r, c + 1);
      error |= fit(cells, r, c);
    }
  for (int r = first_row; r <= last_row; ++r) clear(cells, r, n);
  return error;
}

bool copy_column_range(CellSet& cells, int first_row, int column, int last_row, int target_row, int target_column) {
  if (!valid_range(cells, first_row, column, last_row)) return false;
  const int span = last_row - first_row;
  // A target running past row 99 is refused whole, not cut: rows 10 to 14 onto row 96 would end at
  // row 100.
  if (!valid_range(cells, target_row, target_column, target_row + span)) return false;
  const int n = used_columns(cells);
  // Taken first, so that source and target may overlap in one column.
  std::vector<Cell> range;
  for (int r = first_row; r <= last_row; ++r) range.push_back(cells.at(r, column));
  bool error = false;
  for (int k = 0; k <= span; ++k) {
    Cell& target = cells.at(target_row + k, target_column);
    target = range[static_cast<size_t>(k)];
    if (is_formula_entry(target.formula)) {
      // The distances are target minus source, so a copy from row 10, column 2 to row 15, column 4
      // passes 5 and 2.
      ShiftedFormula shifted =
          column_copy_adjustment(target.formula, target_row - first_row, target_column - column, n);
      target.formula = std::move(shifted.formula);
      error |= shifted.error;
    }
    error |= fit(cells, target_row + k, target_column);
  }
  return error;
}

bool swap_column_ranges(CellSet& cells, int first_row, int column, int last_row, int other_row, int other_column) {
  if (!valid_range(cells, first_row, column, last_row)) return false;
  const int span = last_row - first_row;
  if (!valid_range(cells, other_row, other_column, other_row + span)) return false;
  // Overlapping ranges of one column would exchange cells twice.
  if (column == other_column && other_row <= last_row && first_row <= other_row + span) return false;
  bool error = false;
  for (int k = 0; k <= span; ++k) {
    // Both cells now sit in the other's column, so both need fitting.
    std::swap(cells.at(first_row + k, column), cells.at(other_row + k, other_column));
    error |= fit(cells, first_row + k, column);
    error |= fit(cells, other_row + k, other_column);
  }
  return error;
}
