#pragma once
// The mouse poll: turns a click into the key that the user could have typed
// at the place that reads keys (the mouse context), or moves the cell cursor
// and the window itself. An empty mouse context ignores the mouse.
#include <optional>

#include "platform/event.h"
#include "ui/state/state.h"

// A report from the machine: a new press is dispatched at once; motion and
// release only move the pointer and end the holding.
std::optional<Key> mouse_poll(State& s, const MouseReport& report);

// What the mouse has for the key reader before it polls the machine again: a
// key that a click typed, or the click of a held button once it is due.
// Nothing when there is nothing, or when the click only moved something.
std::optional<Key> mouse_pending(State& s);

// The click of these buttons at this pixel position in the current mouse
// context: the key it gives, if any, and whether holding it repeats it.
struct MouseClick {
  std::optional<Key> key;
  bool repeats = false;
};
MouseClick click_dispatch(State& s, int x, int y, uint8_t buttons);
