/*
 * Draws the question's box on rows 9 to 14; the sheet marker and answer words go on afterwards,
 * since the box text would overwrite them.
 */
#include "ui/files/save_question_box.h"

#include "platform/cp437.h"
#include "ui/ops/prompt_line.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void draw_save_question_box(State& s) {
  static const char* const kRows[] = {
      " ╔═════════════════════════╗ ", " ║ Möchten Sie die Tabelle ║ ", " ║          abspeichern?   ║ ",
      " ║                         ║ ", " ║    (J)a oder (N)ein     ║ ", " ╚═════════════════════════╝ "};
  Video& v = s.machine.video();
  v.cursor.visible = false;
  int row = 9;
  for (const char* text : kRows) v.put(row++, 27, cp437(text), bar_colours(s));
  // Row 11 is the third box line, and column 32 lies in the blanks before "abspeichern?".
  v.put(11, 32, sheet_marker(s), bar_colours(s));
  draw_prompt_words(s, kSaveAnswerWords, 13);
}
