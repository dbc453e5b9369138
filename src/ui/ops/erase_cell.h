#pragma once
#include "ui/state/state.h"

// Alt+R: the cursor cell becomes empty, without a question. Formulas that
// refer to it keep their references and read 0 from it.
void erase_cell(State& s);
