#pragma once
// Column ranges (the cells of one column from a first to a last row) moved
// over the used columns of a sheet. Every moved display text is fitted to
// its new column; each function returns true when one no longer fits (the
// caller reports it once). The references of the other formulas are left
// to the column adjustment (move_column_range in structure_operations.h
// runs both); only the copy shifts the formulas it writes.
#include "engine/sheet/worksheet.h"

// "SE": in rows first .. last the cells of columns column .. n - 1 move one
// column right (those of the last used column n are lost) and the cells of
// `column` become empty.
bool insert_into_column_range(CellSet& cells, int first_row, int column, int last_row);
// "SL": in rows first .. last the cells of `column` are lost, those right of
// it move one column left and the last used column becomes empty there.
bool delete_from_column_range(CellSet& cells, int first_row, int column, int last_row);
// "SK": the range onto column target_column from target_row on; source and
// target may overlap. Copied formulas shift their references by the
// distance; one that would leave the sheet also returns true.
bool copy_column_range(CellSet& cells, int first_row, int column, int last_row, int target_row, int target_column);
// "ST": the range exchanged with as many rows of other_column from other_row on.
bool swap_column_ranges(CellSet& cells, int first_row, int column, int last_row, int other_row, int other_column);
