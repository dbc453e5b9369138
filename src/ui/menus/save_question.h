#pragma once
#include <string_view>

#include "ui/state/state.h"

// Asks for every sheet with unsaved changes whether it is to be saved, for
// the action "Neu" (New and Load: only the current sheet) or "Ende". The
// answer is empty when the user pressed Esc.
void save_question(State& s, std::string_view action);
