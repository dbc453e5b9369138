#pragma once
#include "ui/state/state.h"

// Alt+Ü: a block of the current sheet copied into the other sheet at a
// target the user types, without switching to it. Ends with a status update.
void block_transfer(State& s);
