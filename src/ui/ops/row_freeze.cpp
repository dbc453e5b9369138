/*
 * Handles the two freeze commands with prompts on the bottom rows. Freezing rows stores a count
 * for the current sheet and redraws it, while freezing a column only shows a notice.
 */
#include "ui/ops/row_freeze.h"

#include <string>

#include "platform/cp437.h"
#include "ui/ops/prompt_line.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

void freeze_rows(State& s) {
  Video& v = s.machine.video();
  v.put_char(24, 64, ' ', bar_colours(s));
  draw_prompt_words(s, kFreezeWords, 24);
  v.cursor.visible = false;
  v.put(25, 2, "Zeile fixieren:", bar_colours(s));
  v.fill(25, 17, 64, ' ', bar_colours(s));
  v.put(25, 20, "Fixierung setzen oder aufheben", highlight_colours(s));
  draw_prompt_words(s, kFreezeWords, 25);
  // Set before the first key is read, so that mouse input is taken in the context of the freeze
  // words.
  s.mouse_context = MouseContext::freeze;
  for (;;) {
    Key key = read_key(s);
    if (key == keys::kEsc) return;
    if (key.is_char('a') || key.is_char('A')) {
      unfreeze(s);
      draw_sheet(s);
      return;
    }
    if (key.is_char('s') || key.is_char('S')) {
      // Below a scrolled window the rows above the cursor are not the top rows.
      if (s.window_top == 1) {
        // With the window top at 1, the window row equals the sheet row: a cursor on row 5 freezes
        // 4 rows, on row 1 none.
        s.frozen_rows[static_cast<size_t>(s.current_sheet)] = s.cursor_window_row - 1;
        draw_sheet(s);
      }
      return;
    }
    s.machine.beep();
  }
}

void freeze_column(State& s) {
  Video& v = s.machine.video();
  v.put(25, 2, cp437("Spalte fixieren:  Diese Funktion hat keine Bedeutung      -- Taste drücken --  "),
        bar_colours(s));
  v.cursor.visible = false;
  // Any key will do; its value is dropped.
  read_key(s);
}
