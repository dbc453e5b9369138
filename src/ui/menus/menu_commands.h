#pragma once
// The commands of the main menu and of the entry menu.
#include "platform/key.h"
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

extern const Menu kMainMenu;
extern const Menu kEntryMenu;

// The menu's command for the key; nothing when the key is none of them.
const MenuCommand* menu_command(const Menu& menu, Key key);
