// The calculate command on screen: "Ich rechne", a dot per three rows, the
// message boxes of the engine's reports, the sheet drawn at the end.
#include "ui/formula/recalculate_dialog.h"

#include <string>
#include <utility>

#include "engine/formula/evaluate.h"
#include "engine/formula/recalculate.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr int kFirstDotColumn = 16;

class ScreenReporter : public RecalcReporter {
 public:
  explicit ScreenReporter(State& s) : s_(s) {}

  void progress_dot() override {
    Video& v = s_.machine.video();
    v.put_char(25, dot_column_, '.', bar_colours(s_));
    v.cursor.col = ++dot_column_;
  }

  void overflow(int, int) override { s_.machine.beep(); }

  void root_of_negative(double value, int row, int column) override {
    message_box(s_, cp437("  Wurzel von ") + decimal_text(value) + " in" + " " + std::to_string(row) + "," +
                        std::to_string(column) + cp437(" nicht möglich !!  "));
    TextCursor& cursor = s_.machine.video().cursor;
    cursor.row = 25;
    cursor.col = dot_column_;
    cursor.visible = true;
  }

  void error_mark(int row, int column) override {
    message_box(s_, "  'FEHLER' in Zelle " + std::string(" ") + std::to_string(row) + "," + std::to_string(column) +
                        "  ");
  }

 private:
  State& s_;
  int dot_column_ = kFirstDotColumn;
};

}  // namespace

bool recalculate(State& s) {
  s.machine.video().put(s.cursor_window_row + 1, s.cursor_col().start, std::as_const(s).cursor_cell().display,
                        cell_colours(s));
  return recalculate_in_dialogue(s);
}

bool recalculate_in_dialogue(State& s) {
  Video& v = s.machine.video();
  v.put(25, 1, "   Ich rechne", bar_colours(s));
  v.fill(25, 14, 66, ' ', bar_colours(s));  // the rest of the bar up to column 79
  v.cursor.row = 25;
  v.cursor.col = kFirstDotColumn;
  v.cursor.visible = false;

  ScreenReporter reporter(s);
  RecalcResult result = recalculate_cells(s.working, reporter, &s.kept_formulas[static_cast<size_t>(s.current_sheet)]);
  if (result.stopped) {
    // Part of the sheet is new, part is not: the results are not up to date.
    s.current_flags().calculated = false;
    return true;
  }
  draw_sheet(s);
  s.current_flags().calculated = true;
  return false;
}
