#pragma once
// The print command: the page-break row, the readiness question, and the
// sheet to the configured printer port in one or two parts.
#include "ui/state/state.h"

// Prints the current sheet; a sheet that is not calculated is recalculated
// first, and not printed when that stops at an error mark. A port that
// cannot be opened or written beeps and ends the printing.
void print_sheet(State& s);
