#pragma once
#include <string_view>

#include "ui/state/state.h"

// A message in a box on rows 19 to 22 with "-- Taste drücken --"; beeps,
// waits for a key and draws the sheet again.
void message_box(State& s, std::string_view message);

// The start-up error box: the whole screen cleared, the message boxed on rows
// 15 to 17, a beep and a key.
void error_box(State& s, std::string_view message);
