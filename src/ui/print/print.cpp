// The print dialogue from the page-break prompt to the closed port.
#include "ui/print/print.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/editor/edit_line.h"
#include "ui/formula/recalculate_dialog.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "engine/print/print_lines.h"
#include "ui/screen/esc_ends_wait.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

constexpr int kFirstAllowedBreak = 10;
constexpr int kShortBreakRow = 60;  // what a break row below 10 becomes

void draw_cursor_cell_plain(State& s) {
  s.machine.video().put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
}

// A row 25 text in the bar colours, blanks up to the end of the line.
void bar_line(State& s, const std::string& text, int last_column = 80) {
  std::string line = text;
  line.resize(static_cast<size_t>(last_column), ' ');
  s.machine.video().put(25, 1, line, bar_colours(s));
}

// The page-break row the user wants, or nothing after Esc or an empty field.
std::optional<int> ask_page_row(State& s) {
  Video& v = s.machine.video();
  bar_line(s, " Pause zum Papier wechseln nach Zeile             99 = keine Druckunterbrechung", 79);
  v.put(25, 41, "____", cell_colours(s));
  edit_line(s, {.column = 42,
                .width = 2,
                .kind = FieldKind::digits,
                .text = std::to_string(std::abs(s.settings.page_row))});
  if (s.input_text.empty()) return std::nullopt;
  int row = 0;
  std::from_chars(s.input_text.data(), s.input_text.data() + s.input_text.size(), row);
  return row < kFirstAllowedBreak ? kShortBreakRow : row;
}

// J starts the printing, Esc ends it; every other key leaves the question.
bool printer_ready(State& s) {
  bar_line(s, "   Ist der Drucker bereit ?");
  draw_prompt_words(s, kPrinterReadyWords, 25);
  s.machine.video().cursor.visible = false;
  s.mouse_context = MouseContext::printer_ready;
  touch_idle(s);
  for (;;) {
    Key key = read_key(s);
    if (key == keys::kEsc) return false;
    if (key.is_char('J') || key.is_char('j')) return true;
  }
}

void paper_pause(State& s) {
  bar_line(s, cp437("  Pause zum Papier wechseln         -- Taste drücken --"));
  // A key from the keyboard: the mouse makes none here.
  s.mouse_context = MouseContext::none;
  read_key(s);
  s.machine.video().fill(25, 1, 78, ' ', bar_colours(s));
}

// The port and the help key as they were, on every way out, a key script
// that runs out in the pause included. Esc ends a wait on a port that
// takes nothing.
class PrintRun {
 public:
  explicit PrintRun(State& s) : s_(s), help_armed_(s.traps.help_armed) {
    s.traps.help_armed = false;
    s.machine.printer().set_go_on([&s] { return no_esc_pressed(s); });
  }
  ~PrintRun() {
    if (open_) s_.machine.printer().close();
    s_.machine.printer().set_go_on({});
    s_.traps.help_armed = help_armed_;
  }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  bool open(const std::string& port) { return open_ = s_.machine.printer().open(port); }
  bool write(const std::string& bytes) { return s_.machine.printer().write(bytes); }
  bool close() {
    open_ = false;
    return s_.machine.printer().close();
  }

 private:
  State& s_;
  bool help_armed_;
  bool open_ = false;
};

// Without a port in the configuration the first one serves, as DOS would
// print to PRN.
std::string printer_port(const State& s) {
  return printer_port_number(s.settings.printer_port) ? s.settings.printer_port : "LPT1:";
}

// True when every part reached the printer. The failure is the caller's
// beep; a failing port ends the printing at once.
bool print_to_port(State& s, const std::vector<std::string>& parts) {
  PrintRun run(s);
  if (!run.open(printer_port(s))) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && s.settings.pause_wait == 'J') paper_pause(s);
    if (!run.write(parts[i])) return false;
  }
  return run.close();
}

}  // namespace

void print_sheet(State& s) {
  // The paper gets what the cells show: the results must be current.
  if (!s.current_flags().calculated && recalculate(s)) return;
  draw_cursor_cell_plain(s);

  std::optional<int> page_row = ask_page_row(s);
  if (!page_row) return;
  s.settings.page_row = *page_row;  // for the rest of the run
  if (!printer_ready(s)) return;
  touch_idle(s);

  std::vector<std::string> parts = print_parts(s.working, *page_row, s.settings.form_feed == 'J');
  if (!print_to_port(s, parts)) s.machine.beep();
}
