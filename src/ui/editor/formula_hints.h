#pragma once
// The hint line of the formula field: row 24 shows which keys may follow
// what has been typed so far, as the formula language tells it.
#include "ui/state/state.h"

// Row 24 from the operator hint on, before a formula field opens.
void clear_hint_line(State& s);
// The hint a formula field opens with.
void draw_start_hint(State& s);
// After each key: the hints for the text as it now ends (skipped while
// pointing), then the operator hint when a term is complete.
void update_formula_hints(State& s);
// "(◄─┘) (+) (-) (*) (/) (^)" at row 24, column 29.
void draw_operator_hint(State& s);
