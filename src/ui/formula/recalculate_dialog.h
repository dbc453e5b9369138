#pragma once
// The calculate command of the current sheet on screen.
#include "ui/state/state.h"

// Drawn again before the recalculation when it starts from inside the save
// question (mouse context "Neu.Ende"); the question lives above this folder.
using SaveQuestionBox = void (*)(State&);

// "Ich rechne", progress dots, the message boxes and beeps of the pass;
// sets the calculated flag. Returns true when it stopped at an error mark:
// the calling save, print or sort then gives up.
bool recalculate(State& s, SaveQuestionBox redraw_question = nullptr);
