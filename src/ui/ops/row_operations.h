#pragma once
// The four row operations of the row and column menu. Each reads the cursor,
// the window and the frozen rows when it starts; Esc or an empty field
// cancels before anything has changed.
#include "ui/state/state.h"

// "ZE": empty rows from the cursor row down to the row typed; the rows below
// move down, with a warning when rows holding data would fall off the end.
void insert_rows(State& s);
// "ZL": the rows from the cursor row to the row typed; the rows below move up.
void delete_rows(State& s);
// "ZK" and "ZT": a block of rows onto (or exchanged with) the rows from a
// target row on; the cursor goes to the target row.
void copy_rows(State& s);
void swap_rows(State& s);
