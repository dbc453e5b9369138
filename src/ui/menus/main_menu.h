#pragma once
// The main menu: the program's resting state.
#include "platform/key.h"
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

extern const Menu kMainMenu;

void draw_main_menu_bar(State& s);
// Reads keys, moves the cursor and the window, switches sheets and runs the
// hot keys until a main-menu command key arrives, and returns it.
Key key_loop(State& s);
// Carries out the main-menu command of the key.
void command_dispatch(State& s, Key key);
