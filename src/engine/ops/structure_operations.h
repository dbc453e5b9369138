#pragma once
// The structure operations as a dialogue runs them: each one call that moves
// the cells and rewrites every formula of the sheet with them, returning what
// the dialogue must report. The pieces they are made of (row_moves.h,
// column_range_moves.h, cell_copy_texts.h, sort_order.h and the reference
// adjustment) each leave the formulas half done: they are not for dialogues.
// The column range copy is copy_column_range, which shifts what it writes.
#include <string>

#include "engine/formula/reference_adjust.h"
#include "engine/ops/column_range_moves.h"
#include "engine/ops/sort_order.h"
#include "engine/sheet/worksheet.h"

// Insert, delete, copy or swap rows. The error marks written: those of the
// references first, then those of the range terms (insert and delete).
AdjustMarks move_rows(CellSet& cells, const RowMove& move);

struct ColumnRangeOutcome {
  bool unfit = false;  // a moved display text no longer fits its column
  AdjustMarks marks;
};
// Insert into, delete from or swap column ranges.
ColumnRangeOutcome move_column_range(CellSet& cells, const ColumnMove& move);

struct CellCopyOutcome {
  bool unfit = false;   // a number does not fit the target column (it shows "≈")
  bool marked = false;  // the copied formula holds an error mark
};
// One cell's texts into another cell, its formula shifted by the distance.
CellCopyOutcome copy_cell(CellSet& cells, int source_row, int source_column, int target_row, int target_column);

struct SortedRows {
  // A date sort without a valid date in every row sorts nothing.
  int invalid_row = 0;
  std::string invalid_text;
  // References into the sorted cells followed them; when not, the results
  // of the formulas that name them are out of date.
  bool followed = false;
  SortAdjustment adjustment;
};
// Rows first_row .. last_row sorted by `column` (see sort_rows), the
// references into them following their data.
SortedRows sort_and_follow(CellSet& cells, SortScope scope, SortOrder order, int column, int first_row, int last_row);
