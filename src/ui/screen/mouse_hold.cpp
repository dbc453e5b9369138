/*
 * Keeps the button state in s.mouse_hold and decides when a held click is due again. A report
 * updates it, hold_repeat sets the next time, and hold_due and hold_wait drop a stale repeat
 * before they answer.
 */
#include "ui/screen/mouse_hold.h"

#include <algorithm>

bool hold_take_report(MouseHold& h, const MouseReport& report) {
  // Buttons 1 held and 3 reported give 3 & ~1 = 2: a new press.
  bool pressed = (report.buttons & ~h.buttons) != 0;
  h.buttons = report.buttons;
  h.x = report.x;
  h.y = report.y;
  if (h.buttons == 0) h.repeating = false;
  return pressed;
}

void hold_repeat(State& s, MouseContext context) {
  MouseHold& h = s.mouse_hold;
  h.repeating = true;
  h.context = context;
  h.next_repeat = s.machine.now() + kMouseRepeatSeconds;
}

namespace {

// A click that opened another dialogue must not go on in it.
bool still_repeating(State& s) {
  MouseHold& h = s.mouse_hold;
  if (h.repeating && (h.buttons == 0 || h.context != s.mouse_context)) h.repeating = false;
  return h.repeating;
}

}  // namespace

bool hold_due(State& s) { return still_repeating(s) && s.machine.now() >= s.mouse_hold.next_repeat; }

std::optional<double> hold_wait(State& s) {
  if (!still_repeating(s)) return std::nullopt;
  return std::max(0.0, s.mouse_hold.next_repeat - s.machine.now());
}
