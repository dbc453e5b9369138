#pragma once
// One loop for both menus: it draws the menu's bar, reads keys and runs the
// row of the menu's table that takes each key, until a row leaves.
#include <type_traits>

#include "platform/key.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

// The first row of the menu that takes the key; the last row takes every key.
const MenuRow& row_for(const State& s, const Menu& menu, Key key, bool clicked);

// Runs the menu until a row leaves (or a command ended the program) and
// returns that key; whoever opened the menu runs the row that left.
Key menu_loop(State& s, const Menu& menu);

// What both tables run.
template <auto Action>
void run_action(State& s, Key) {
  Action(s);
}
template <auto Action>
void with_status(State& s, Key key) {
  if constexpr (std::is_invocable_v<decltype(Action), State&, Key>) {
    Action(s, key);
  } else {
    Action(s);
  }
  status_update(s);
}
void page_with_status(State& s, Key key);  // PgUp or PgDn
void sheet_end(State& s, Key key);         // Ctrl+PgUp or Ctrl+PgDn
void typed_entry(State& s, Key key);       // the entry that the typed character starts
void cursor_with_status(State& s, Key key);
