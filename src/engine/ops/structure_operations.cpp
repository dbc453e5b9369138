/*
 * Pairs each movement of cells with the adjustment of the formulas that refer to them, so that a
 * caller cannot run one without the other. The cells always go first and the adjustment then works
 * on the formulas at their new places. What comes back combines both halves: texts that no longer
 * fit or dates that stopped a sort, and the marks or warnings of the adjustment.
 */
#include "engine/ops/structure_operations.h"

#include <utility>

#include "engine/ops/cell_copy_texts.h"
#include "engine/ops/row_moves.h"

namespace {

void move_row_cells(CellSet& cells, const RowMove& m) {
  switch (m.operation) {
    case RowOperation::insert: shift_rows_down(cells, m.first, m.count); break;
    case RowOperation::remove: shift_rows_up(cells, m.first, m.count); break;
    case RowOperation::copy: copy_row_block(cells, m.source, m.target, m.span); break;
    case RowOperation::swap: swap_row_blocks(cells, m.source, m.target, m.span); break;
  }
}

bool move_column_cells(CellSet& cells, const ColumnMove& m) {
  switch (m.operation) {
    case ColumnOperation::insert: return insert_into_column_range(cells, m.first_row, m.column, m.last_row);
    case ColumnOperation::remove: return delete_from_column_range(cells, m.first_row, m.column, m.last_row);
    case ColumnOperation::swap:
      return swap_column_ranges(cells, m.first_row, m.column, m.last_row, m.other_row, m.other_column);
  }
  return false;
}

}  // namespace

AdjustMarks move_rows(CellSet& cells, const RowMove& move) {
  // Must come before the adjustment: for a copy or swap, row_adjustment picks the formulas to
  // rewrite by the row they stand in now.
  move_row_cells(cells, move);
  AdjustMarks marks = row_adjustment(cells, move);
  // row_adjustment skips a range term at the front of a formula, so this second pass moves its
  // rows; for copy and swap it would change nothing.
  if (move.operation == RowOperation::insert || move.operation == RowOperation::remove) {
    AdjustMarks terms = range_term_adjustment(cells, move);
    marks.insert(marks.end(), terms.begin(), terms.end());
  }
  return marks;
}

ColumnRangeOutcome move_column_range(CellSet& cells, const ColumnMove& move) {
  const bool unfit = move_column_cells(cells, move);
  return {unfit, column_adjustment(cells, move)};
}

CellCopyOutcome copy_cell(CellSet& cells, int source_row, int source_column, int target_row, int target_column) {
  const bool unfit = copy_cell_texts(cells, source_row, source_column, target_row, target_column);
  // The adjustment takes the target before the source, the reverse of the copy above.
  return {unfit, cell_copy_adjustment(cells, target_row, target_column, source_row, source_column)};
}

SortedRows sort_and_follow(CellSet& cells, SortScope scope, SortOrder order, int column, int first_row, int last_row) {
  // The table sort moves whole rows over the used columns.
  const int first_column = scope == SortScope::column ? column : 1;
  const int last_column = scope == SortScope::column ? column : used_columns(cells);
  SortOutcome sorted = sort_rows(cells, scope, order, column, first_row, last_row);
  SortedRows out{sorted.invalid_row, std::move(sorted.invalid_text), false, {}};
  // An empty list does not mean nothing moved: a column sorted by text or date has its cells
  // rearranged but leaves references alone.
  if (sorted.invalid_row != 0 || sorted.old_rows.empty()) return out;
  out.followed = true;
  out.adjustment = sort_adjustment(cells, first_column, last_column, first_row, last_row, sorted.old_rows);
  return out;
}
