#pragma once
// The four column range operations of the row and column menu. Positions
// are typed as row,column; Esc or an empty field cancels before anything
// has changed (the copy has marked the sheet modified by then).
#include "ui/state/state.h"

// "SE": the cells of a column range and those right of it move one column
// right; the range becomes empty.
void insert_into_column_range(State& s);
// "SL": the cells of a column range are lost; those right of it move left.
void delete_from_column_range(State& s);
// "SK": a column range onto a target, its formulas shifted; the cursor goes
// to the target.
void copy_column_range(State& s);
// "ST": two column ranges exchanged; references to their cells follow.
void swap_column_ranges(State& s);
