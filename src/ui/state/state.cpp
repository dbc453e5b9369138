/*
 * Stamps the idle start with machine time floored to whole seconds.
 */
#include "ui/state/state.h"

#include <cmath>

void touch_idle(State& s) { s.idle_start = static_cast<long>(std::floor(s.machine.now())); }
