#pragma once
// The question that New, Load and End ask before a sheet with unsaved
// changes goes: J saves it (the save dialogue), N lets it go.
#include "ui/state/state.h"

enum class SheetsAsked {
  current,  // New and Load: only the current sheet
  all,      // End: every sheet with unsaved changes, sheet A first
};

// The answer is empty when the user pressed Esc.
void save_question(State& s, SheetsAsked action);
