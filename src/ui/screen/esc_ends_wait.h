#pragma once
// How the program waits on a FIFO or device that takes nothing: a few
// seconds at most, like a full disk then, and Esc ends the wait at once.
#include "platform/file_output.h"
#include "ui/state/state.h"

inline constexpr double kOutputStallSeconds = 5;

// Keys typed during such a wait other than Esc are dropped: the program is
// not ready for them.
OutputWait esc_ends_wait(State& s);
// The question alone, for a wait whose time limit is someone else's.
bool no_esc_pressed(State& s);
