/*
 * Asks in a box whether a changed sheet is to be saved, and repeats this until nothing is left to
 * ask or Esc is pressed. The result stands in the state's answer: empty after Esc, otherwise a
 * blank or the letter typed, so a caller can go on with any non-empty answer.
 */
#include "ui/menus/save_question.h"

#include <string>

#include "ui/files/save.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"
#include "platform/gcc_restrict.h"

namespace {

bool any_modified(const State& s) { return s.flags[0].modified || s.flags[1].modified; }

void draw_question_box(State& s) {
  static const char* const kRows[] = {
      " ╔═════════════════════════╗ ", " ║ Möchten Sie die Tabelle ║ ", " ║          abspeichern?   ║ ",
      " ║                         ║ ", " ║    (J)a oder (N)ein     ║ ", " ╚═════════════════════════╝ "};
  Video& v = s.machine.video();
  v.cursor.visible = false;
  int row = 9;
  for (const char* text : kRows) v.put(row++, 27, cp437(text), bar_colours(s));
  // Row 11 is the third of the box, 9 + 2; the marker stands in the blanks ahead of
  // "abspeichern?".
  v.put(11, 32, s.sheet_marker, bar_colours(s));
}

}  // namespace

void save_question(State& s, std::string_view action) {
  bool end = action == "Ende";
  if (!any_modified(s)) {
    GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
    s.answer = " ";
    GCC12_RESTRICT_FALSE_POSITIVE_END
    unfreeze(s);
    return;
  }
  for (;;) {
    hide_pointer(s);
    // Painted in plain cell colours before a possible switch_sheet, while the cursor still belongs
    // to this sheet.
    s.machine.video().put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
    if (end) {
      // Sheet 0 comes first; once its flag is down, the next pass moves on to sheet 1.
      int wanted = s.flags[0].modified ? 0 : 1;
      if (s.sheet_index() != wanted) switch_sheet(s);
    } else if (!s.current_flags().modified) {
      GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
      s.answer = " ";
      GCC12_RESTRICT_FALSE_POSITIVE_END
      unfreeze(s);
      return;
    }
    s.help_topic = "#HAUPTMENUE#";
    draw_question_box(s);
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
      // Rows 24 and 25 are put back after the save, whatever it drew there.
      std::string bars = s.machine.video().save_rows(24, 25);
      save_from_question(s, draw_question_box);
      hide_pointer(s);
      s.machine.video().restore_rows(bars, 24);
    } else {
      s.current_flags().modified = false;
    }
    // A flag still set after a save brings the question again. Outside "Ende", a change in the
    // other sheet alone ends at the current sheet's test in the next pass.
    if (!any_modified(s)) {
      unfreeze(s);
      return;
    }
  }
}
