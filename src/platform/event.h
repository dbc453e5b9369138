#pragma once
#include <cstdint>
#include <variant>

#include "platform/key.h"

// The mouse as its driver reports it: the pointer in pixels of the 8 × 8
// virtual cell grid (text column c, row r is x = 8(c-1), y = 8(r-1)) and the
// buttons held: 1 left, 2 right, 4 middle.
struct MouseReport {
  int x = 0;
  int y = 0;
  uint8_t buttons = 0;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

using Event = std::variant<Key, MouseReport>;
