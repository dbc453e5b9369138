#pragma once
#include "ui/state/state.h"

// The frame drawn once at start: bars, ruler, row numbers, sheet marker,
// scroll-bar arrows and thumb. The cells are blank on the cleared screen.
void draw_frame(State& s);
