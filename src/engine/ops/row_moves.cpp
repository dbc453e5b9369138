/*
 * Moves whole rows up, down or between two blocks, over the used columns. The cells stay in their
 * columns, so their display texts already have the right width and need no fitting. Requests with
 * rows outside 1 to 99 or with overlapping blocks change nothing and report nothing.
 */
#include "engine/ops/row_moves.h"

#include <algorithm>
#include <utility>

namespace {

bool valid_rows(int first, int last) { return first >= 1 && last <= kLastRow && first <= last; }

void clear_row(CellSet& cells, int row, int used) {
  for (int c = 1; c <= used; ++c)
    cells.at(row, c) = {std::string(static_cast<size_t>(cells.columns[c].width), ' '), kTextTag};
}

void copy_row(CellSet& cells, int from, int to, int used) {
  for (int c = 1; c <= used; ++c) cells.at(to, c) = cells.at(from, c);
}

// The span is the row count less one, so 0 means a single row. One block must end before the other
// starts, which lets the copy and the swap go through the rows in plain ascending order.
bool blocks_fit(int source, int target, int span) {
  return span >= 0 && valid_rows(source, source + span) && valid_rows(target, target + span) &&
         (source + span < target || target + span < source);
}

}  // namespace

void shift_rows_down(CellSet& cells, int first, int count) {
  if (count < 1 || !valid_rows(first, first + count - 1)) return;
  int used = used_columns(cells);
  // Starts at the bottom so that no row is overwritten before it is read. With first = 10 and
  // count = 3, row 96 goes to 99 first and row 10 to 13 last; then rows 10 to 12 are cleared.
  for (int r = kLastRow - count; r >= first; --r) copy_row(cells, r, r + count, used);
  for (int r = first; r < first + count; ++r) clear_row(cells, r, used);
}

void shift_rows_up(CellSet& cells, int first, int count) {
  if (count < 1 || !valid_rows(first, first + count - 1)) return;
  int used = used_columns(cells);
  // Starts at the top for the same reason: with first = 10 and count = 3, row 13 goes to 10 and at
  // the end 99 to 96, which leaves 97 to 99 to clear.
  for (int r = first; r <= kLastRow - count; ++r) copy_row(cells, r + count, r, used);
  for (int r = kLastRow - count + 1; r <= kLastRow; ++r) clear_row(cells, r, used);
}

void copy_row_block(CellSet& cells, int source, int target, int span) {
  if (!blocks_fit(source, target, span)) return;
  int used = used_columns(cells);
  for (int k = 0; k <= span; ++k) copy_row(cells, source + k, target + k, used);
}

void swap_row_blocks(CellSet& cells, int source, int target, int span) {
  if (!blocks_fit(source, target, span)) return;
  int used = used_columns(cells);
  for (int k = 0; k <= span; ++k)
    for (int c = 1; c <= used; ++c) std::swap(cells.at(source + k, c), cells.at(target + k, c));
}

bool rows_hold_data(const CellSet& cells, int first, int last) {
  int used = used_columns(cells);
  // Rows outside the sheet are ignored, and a range with no rows left holds no data.
  for (int r = std::max(first, 1); r <= std::min(last, kLastRow); ++r)
    for (int c = 1; c <= used; ++c)
      if (cells.at(r, c).display.find_first_not_of(' ') != std::string::npos) return true;
  return false;
}
