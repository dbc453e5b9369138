#pragma once
// The print preview: a miniature of how the current sheet fills a printed
// page, on the graphics screen, rows 1 to 66 or 34 to 99.
#include "ui/state/state.h"

// Runs until Esc and leaves the text screen exactly as it found it. Refused
// with a message on a CGA adapter. The screen-saver timer and the help key
// are off while it runs.
void print_preview(State& s);
