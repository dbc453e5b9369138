#include "screen/mouse_poll.h"

// No context has a click map yet: reports are ignored.
std::optional<Key> mouse_poll(State&, const MouseReport&) { return std::nullopt; }
