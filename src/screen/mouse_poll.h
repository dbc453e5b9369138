#pragma once
// Turns a mouse report into the key that a click means in the current mouse
// context, if it means one.
#include <optional>

#include "platform/event.h"
#include "sheet/state.h"

std::optional<Key> mouse_poll(State& s, const MouseReport& report);
