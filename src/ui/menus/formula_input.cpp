// Formula input: the formula field, the check that sends the user back to
// the first fault, and the dotted cell of a formula not yet calculated.
#include <algorithm>

#include "ui/editor/edit_line.h"
#include "engine/formula/formula_check.h"
#include "ui/menus/cell_entry.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void formula_input(State& s) {
  const int top = s.window_top;
  const int bottom = s.window_bottom;
  const int row = s.cursor_row;
  const int window_row = s.cursor_window_row;
  const int column = s.cursor_column;

  // The status line leaves the formula out while the field is open.
  s.status_mode = StatusMode::formula_field;
  Video& v = s.machine.video();
  v.put(25, 1, "Formel: ", bar_colours(s));
  v.fill(25, 9, 71, '_', cell_colours(s));
  // Alt+F alone offers the cell's formula, but not a ">" date entry.
  const std::string& formula = s.cursor_cell().formula;
  const bool offer = s.input_text.empty() && !formula.empty() && formula[0] != '>';
  const EditRequest field{.column = 9,
                          .width = 71,
                          .kind = FieldKind::formula,
                          .text = offer ? formula : s.input_text,
                          .mouse = MouseContext::formula};
  edit_line(s, field);

  for (;;) {
    if (s.input_text.empty()) {
      s.status_mode = StatusMode::full;
      return;
    }
    s.current_flags() = {true, false};
    std::string formula = decimal_comma_step(s.input_text);
    FormulaCheck check = check_formula(formula, s.working);
    if (check.fault == 0) {
      s.input_text = formula;
      break;
    }
    if (check.beep) s.machine.beep();
    s.input_text = formula;
    int longest = static_cast<int>(formula.size()) + 1;
    s.edit.cursor = std::clamp(check.fault, 1, std::min(longest, s.edit.max_length));
    edit_line_again(s, field);
  }

  // Pointing may have moved the cursor: it goes back to the formula cell,
  // and the next status update takes the highlight off where it was.
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;
  s.cursor_row = row;
  s.cursor_window_row = window_row;
  s.cursor_column = column;
  s.edit.pointing = false;
  Cell& cell = s.cursor_cell();
  cell.display = dotted_display(cell.display, s.cursor_col().width);
  cell.formula = s.input_text;
  if (s.window_top != top) {
    s.window_top = top;
    s.window_bottom = bottom;
    draw_sheet(s);
    s.previous_row = s.cursor_row;
    s.previous_column = s.cursor_column;
    s.previous_window_row = s.cursor_window_row;
  }
  s.status_mode = StatusMode::full;
}
