#pragma once
// The command that switches sheets (Alt+U, Ctrl+A and Ctrl+B, the sheet
// marker): the other sheet becomes current and is drawn.
#include "ui/state/state.h"

void switch_sheet(State& s);
