#pragma once
// The box of the save question, over the middle of the sheet: drawn by the
// question and again by the save it leads to, whose recalculation draws the
// sheet over it.
#include "ui/state/state.h"

void draw_save_question_box(State& s);
