/*
 * Repeats the save question until no sheet it covers is modified, or until Esc. The modified flags
 * alone drive the loop: N clears the current sheet's flag and so does a completed worksheet save,
 * while a cancelled, failed or text save leaves it set and the question comes back.
 */
#include "ui/files/save_question.h"

#include <string>

#include "ui/ops/switch_sheet.h"
#include "ui/files/save.h"
#include "ui/files/save_question_box.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

namespace {

bool any_modified(const State& s) { return s.flags[0].modified || s.flags[1].modified; }

}  // namespace

void save_question(State& s, SheetsAsked action) {
  bool end = action == SheetsAsked::all;
  if (!any_modified(s)) {
    s.answer = " ";
    unfreeze(s);
    return;
  }
  for (;;) {
    s.machine.video().put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
    if (end) {
      // Some sheet is modified at the start of every pass, so when sheet 0 is not, it must be
      // sheet 1.
      int wanted = s.flags[0].modified ? 0 : 1;
      if (s.sheet_index() != wanted) switch_sheet(s);
    } else if (!s.current_flags().modified) {
      s.answer = " ";
      unfreeze(s);
      return;
    }
    s.help_topic = "#HAUPTMENUE#";
    draw_save_question_box(s);
    s.mouse_context = MouseContext::save_question;
    Key key;
    do {
      key = read_key(s);
      if (key == keys::kEsc) {
        s.answer.clear();
        return;
      }
    } while (!(key.is_char('j') || key.is_char('J') || key.is_char('n') || key.is_char('N')));
    s.answer = std::string(1, static_cast<char>(key.code));
    if (key.is_char('j') || key.is_char('J')) {
      // The save dialogue writes its prompts over these bar rows; they come back whether or not it
      // saved.
      std::string bars = s.machine.video().save_rows(24, 25);
      save_from_question(s);
      s.machine.video().restore_rows(bars, 24);
    } else {
      s.current_flags().modified = false;
    }
    if (!any_modified(s)) {
      unfreeze(s);
      return;
    }
  }
}
