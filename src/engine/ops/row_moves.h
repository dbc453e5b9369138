#pragma once
// Whole rows moved over the used columns of a sheet; the cells of columns
// beyond them are never touched. The formulas are left to the reference
// adjustment: move_rows (structure_operations.h) runs both.
#include "engine/sheet/worksheet.h"

// Insert: rows first .. 99 - count move down by count (the rows below them
// are lost), rows first .. first + count - 1 become empty.
void shift_rows_down(CellSet& cells, int first, int count);
// Delete: rows first + count .. 99 move up by count, the last count rows
// become empty.
void shift_rows_up(CellSet& cells, int first, int count);
// Rows source .. source + span onto target .. target + span; the blocks do
// not overlap.
void copy_row_block(CellSet& cells, int source, int target, int span);
void swap_row_blocks(CellSet& cells, int source, int target, int span);
// Whether any cell of rows first .. last shows more than blanks.
bool rows_hold_data(const CellSet& cells, int first, int last);
