#pragma once
// The menu bars on row 25: words in the highlight colours, their key letters
// in the key colours, and the names of four hot keys from column 68.
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

// Draws the menu's bar; from now on the bar's clicks are the menu's.
void draw_menu_bar(State& s, const Menu& menu);
