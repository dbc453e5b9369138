/*
 * Draws the fixed parts of the screen, broad fills before the details on top of them.
 */
#include "ui/screen/frame.h"

#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void draw_frame(State& s) {
  Video& v = s.machine.video();
  v.fill(24, 1, 80, ' ', bar_colours(s));
  v.fill(25, 1, 80, ' ', bar_colours(s));
  v.cursor = {1, 1, false, 5, 7};
  v.put(1, 1, cp437("≡≡"), bar_colours(s));
  draw_ruler(s);
  v.put_char(1, 80, '?', bar_colours(s));
  // Window row 1 is screen row 2. The loop also blanks column 80, so the arrows and the thumb must
  // come after it.
  for (int r = 1; r <= 22; ++r) {
    v.put(r + 1, 1, two_digits(r), highlight_colours(s));
    v.put_char(r + 1, 80, ' ', highlight_colours(s));
  }
  draw_sheet_marker(s);
  v.put_char(2, 80, 24, bar_colours(s));
  v.put_char(23, 80, 25, bar_colours(s));
  s.thumb_row = 3;
  v.put_char(3, 80, 0xB1, thumb_colours(s));  // ▒
}
