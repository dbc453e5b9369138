#pragma once
// The keys a menu takes besides its Alt commands, as one table per menu:
// which key, what it runs and what the menu does next; the first rule that
// takes the key wins.
#include <cstdint>

#include "platform/key.h"
#include "ui/state/menu_layout.h"
#include "ui/state/state.h"

struct KeyMatch {
  HotKeySlot hot = nullptr;  // a hot key of the configuration, when set
  uint8_t scan = 0;          // otherwise these two extended keys,
  uint8_t other_scan = 0;
  bool sheet_switch = false; // or Ctrl+A / Ctrl+B toward the other sheet
};

bool takes(const State& s, const KeyMatch& match, Key key);

template <typename Next>
struct MenuKey {
  KeyMatch match;
  void (*run)(State&, Key);
  Next next;
};

// The shared actions of the tables.
void page_by_key(State& s, Key key);        // PgUp or PgDn
void sheet_end_by_key(State& s, Key key);   // Ctrl+PgUp or Ctrl+PgDn
template <auto Action>
void run_action(State& s, Key) {
  Action(s);
}
