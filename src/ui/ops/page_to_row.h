#pragma once
#include "ui/state/state.h"

// Makes the cursor row visible by paging: the window top becomes one of
// 1, 12, 23, …, 78, the cursor window row and the previous row follow.
void page_to_row(State& s);
