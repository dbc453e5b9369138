#pragma once
// The reference adjustments on the current sheet, as the structure
// operations run them: every error mark is told with a message box naming
// the cell, in the order of the scan.
#include <vector>

#include "engine/formula/reference_adjust.h"
#include "ui/state/state.h"

// Row adjustment after a row operation; the sheet counts as modified.
void row_adjustment(State& s, const RowMove& move);
// Range term adjustment after an insert or delete, following the row adjustment.
void range_term_adjustment(State& s, const RowMove& move);
// Column adjustment after a column range operation; the sheet counts as modified.
void column_adjustment(State& s, const ColumnMove& move);
// The formula just copied into the target cell follows the copy; one message
// when it holds an error mark afterwards.
void cell_copy_adjustment(State& s, int target_row, int target_column, int source_row, int source_column);
// After sorting: "Ich passe die Formeln der neuen Lage an  ...", a warning
// for each range term that cannot follow, and a recalculation when the
// sheet holds range terms (a stop at an error mark is not passed on).
void sort_adjustment(State& s, int first_column, int last_column, int first_row, int last_row,
                     const std::vector<int>& old_rows);
