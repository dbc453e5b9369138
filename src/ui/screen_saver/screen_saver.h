#pragma once
// The screen saver: a graphics screen on which random points, circles and
// lines appear, wiped every 7 seconds, until a key, which it consumes. Then
// the text screen is back exactly as it was.
#include <cstdint>

#include "ui/state/state.h"

// What the timer trap calls; the picture is seeded from the machine's clock.
void screen_saver(State& s);
// The same with a chosen seed, so that a picture can be made again.
void screen_saver_with_seed(State& s, uint32_t seed);
