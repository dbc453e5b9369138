#pragma once
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

extern const Menu kEntryMenu;

void draw_entry_menu_bar(State& s);
// The entry menu runs until the menu-switch key goes back to the main menu.
void entry_menu(State& s);
