#pragma once
// Looking at a canvas in tests: which pixels are lit.
#include <set>
#include <utility>

#include "platform/canvas.h"

using Pixels = std::set<std::pair<int, int>>;

// The screen pixels that are not 0.
inline Pixels lit(const Canvas& c) {
  Pixels out;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != 0) out.insert({x, y});
  return out;
}

inline Canvas ega() {
  Canvas c;
  c.set_mode(GraphicsMode::ega16);
  return c;
}
