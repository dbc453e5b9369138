#pragma once
// The one key reader every dialogue asks. It shows the screen, waits for the
// machine, runs the help trap and the timer trap, and hands mouse reports to
// the mouse poll of the current mouse context.
#include <optional>

#include "platform/key.h"
#include "ui/state/state.h"

// Waits until a key arrives (or the mouse poll makes one) and returns it.
Key read_key(State& s);
// The same, telling whether a click made the key: the entry menu takes the
// main menu's words that still stand on the screen from the mouse only.
struct KeyRead {
  Key key;
  bool clicked = false;
};
KeyRead read_key_noting_click(State& s);
// The same, giving up after timeout seconds.
std::optional<Key> read_key_within(State& s, double timeout);

// Sets up the 20-second timer from now on.
void start_timer(State& s);
