/*
 * Draws a framed text straight onto the screen, beeps and blocks until a key comes. The frame is
 * sized from the byte count of the message, so callers pass text already in CP437, one byte to a
 * column. message_box puts the sheet back afterwards, whereas error_box clears the screen first
 * and leaves its box standing.
 */
#include "ui/screen/message_box.h"

#include <string>

#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

std::string repeated(std::string_view glyph, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += glyph;
  return out;
}

void wait_for_key(State& s) {
  s.machine.beep();
  read_key(s);
}

}  // namespace

void message_box(State& s, std::string_view message) {
  Video& v = s.machine.video();
  v.cursor.visible = false;
  uint8_t colours = bar_colours(s);
  size_t n = message.size();
  std::string hint = cp437(" │  -- Taste drücken --");
  size_t inner = n + 2;  // " │" + message, the right border follows
  // Pads the hint to the message's width; max keeps a short message from cutting the hint off.
  hint.resize(std::max(hint.size(), inner), ' ');
  v.put(19, 4, cp437(" ┌") + repeated(cp437("─"), n) + cp437("╖ "), colours);
  v.put(20, 4, cp437(" │") + std::string(message) + cp437("║ "), colours);
  v.put(21, 4, hint + cp437("║ "), colours);
  v.put(22, 4, cp437(" ╘") + repeated(cp437("═"), n) + cp437("╝ "), colours);
  wait_for_key(s);
  draw_sheet(s);
}

void error_box(State& s, std::string_view message) {
  Video& v = s.machine.video();
  v.clear(kPlainColours);
  v.cursor.visible = false;
  uint8_t colours = attr(0, 7);
  size_t n = message.size();
  v.put(15, 2, cp437(" ┌─") + repeated(cp437("─"), n) + cp437("─┐ "), colours);
  v.put(16, 2, cp437(" │ ") + std::string(message) + cp437(" │ "), colours);
  v.put(17, 2, cp437(" ╘═") + repeated(cp437("═"), n) + cp437("═╛ "), colours);
  wait_for_key(s);
}
