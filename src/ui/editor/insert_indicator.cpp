/*
 * Shows the typing mode in four columns, so either word covers the other.
 */
#include "ui/editor/insert_indicator.h"

#include "platform/cp437.h"
#include "ui/screen/palette.h"

void draw_insert_indicator(State& s) {
  s.machine.video().put(24, 76, s.edit.insert_mode > 0 ? "Einf" : cp437("Über"), bar_colours(s));
}
