#pragma once
// Holding a button down: the click repeats every 0.2 seconds at the place
// the pointer is then, as long as the button stays down and the mouse
// context stays the one the click was made in.
#include <optional>
#include <string>

#include "platform/event.h"
#include "ui/state/state.h"

inline constexpr double kMouseRepeatSeconds = 0.2;

// Takes the buttons and the place of a report. True when it presses a button
// that was not held before: a new click. A release ends the repeating.
bool hold_take_report(MouseHold& h, const MouseReport& report);

// The click just made in this context repeats from now on.
void hold_repeat(State& s, MouseContext context);

// True when a repeat is due now. A repeat whose context has gone ends here.
bool hold_due(State& s);

// Seconds until the next repeat, if a click repeats.
std::optional<double> hold_wait(State& s);
