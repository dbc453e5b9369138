#pragma once
// The calculate command of the current sheet on screen.
#include "ui/state/state.h"

// "Ich rechne", progress dots, the message boxes and beeps of the pass;
// sets the calculated flag. Returns true when it stopped at an error mark:
// the calling save, print or sort then gives up.
bool recalculate(State& s);

// The same inside a dialogue that has drawn the cursor cell plain itself
// and keeps what it drew over the sheet (the save question's box) on screen
// until the sheet is drawn at the end.
bool recalculate_in_dialogue(State& s);
