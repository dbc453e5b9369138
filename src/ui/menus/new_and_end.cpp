/*
 * Carries out New and End; both stop on an empty answer to the save question and just draw the
 * sheet again.
 */
#include "ui/menus/new_and_end.h"

#include "ui/files/save_question.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

void new_command(State& s) {
  save_question(s, SheetsAsked::current);
  if (s.answer.empty()) {
    draw_sheet(s);
    return;
  }
  // Clearing and unfreezing come before the drawing, so that sheet and ruler show the new state.
  clear_current_sheet(s);
  unfreeze(s);
  draw_sheet(s);
  draw_ruler(s);
}

void end_command(State& s) {
  save_question(s, SheetsAsked::all);
  if (s.answer.empty()) {
    draw_sheet(s);
    return;
  }
  s.machine.video().clear(kPlainColours);
  // Only the flag is lowered here; menu_loop returns when it sees it.
  s.running = false;
}
