#pragma once
#include "ui/state/state.h"

// "Einf" or "Über" at row 24, column 76: the editor's insert mode.
void draw_insert_indicator(State& s);
