#pragma once
// Sorting from the row and column menu: the first and last row and the
// order (numbers, text, dates) are asked, the sheet is recalculated, the
// rows are sorted ascending by the cursor column and the references follow
// their data. Afterwards the sheet marker and the sheet are drawn again.
#include "ui/state/state.h"

// "SS": the cursor column alone.
void sort_column(State& s);
// "ZS": whole rows, by the cursor column.
void sort_table(State& s);
