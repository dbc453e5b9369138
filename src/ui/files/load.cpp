// The load dialogue: save question, file list, name, loading.
#include "ui/files/load.h"

#include <cerrno>
#include <optional>

#include "ui/files/file_list.h"
#include "ui/files/name_field.h"
#include "engine/files/name_rule.h"
#include "ui/files/progress_dots.h"
#include "ui/files/save_question.h"
#include "engine/files/load_worksheet.h"
#include "ui/ops/fit_all_cells.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

namespace {

enum class Outcome { loaded, again };

// Up to the validated name; nothing after Esc or an empty field. A refused
// name beeps and the prompt comes again over the list.
std::optional<std::string> ask_name(State& s) {
  if (s.current_flags().modified) save_question(s, SheetsAsked::current);
  s.names.name.clear();
  draw_sheet(s);
  Video& v = s.machine.video();
  v.put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
  draw_file_list(s, s.colours.bar_text, s.colours.cell_text);
  for (;;) {
    // The field offers the name last typed or saved; F3 ends it with its own
    // code, which no name rule lets pass.
    edit_file_name(s, "  Laden:  Dateiname (ohne Erw.) ",
                   {.text = s.input_text, .f3_ends = true, .mouse = MouseContext::load_name});
    if (s.input_text.empty()) {
      draw_sheet(s);
      return std::nullopt;
    }
    std::string name = s.input_text;
    bool valid = valid_name(name);
    s.input_text = name;
    if (valid) return name;
    s.machine.beep();
  }
}

// "Ich lösche die alten Daten" with its dots, then "Ich lade" with its own.
class LoadDots : public LoadProgress {
 public:
  explicit LoadDots(State& s) : s_(s), clearing_(s, 32, 0) {
    Video& v = s.machine.video();
    v.put(25, 1, cp437("   Ich lösche die alten Daten  ") + std::string(47, ' '), bar_colours(s));
    v.cursor.visible = false;
  }
  void dot() override { current().dot(); }
  void next_part() override { current().next_part(); }
  void storing_begins() override {
    s_.machine.video().put(25, 1, "   Ich lade  " + std::string(65, ' '), bar_colours(s_));
    loading_.emplace(s_, 14, 65);
  }

 private:
  ProgressDots& current() { return loading_ ? *loading_ : clearing_; }
  State& s_;
  ProgressDots clearing_;
  std::optional<ProgressDots> loading_;
};

Outcome load_file(State& s, const std::string& name) {
  std::string file_name = name + ".CAL";
  SheetNames before = s.names;
  s.names = {name, file_name};
  DosDir& dir = s.machine.dir();
  if (!dir.exists(file_name)) {
    message_box(s, "  Die Datei " + file_name + " ist nicht im aktuellen Verzeichnis  ");
    return Outcome::again;
  }
  bool help_armed = s.traps.help_armed;
  s.traps.help_armed = false;
  Video& v = s.machine.video();
  v.fill(24, 76, 4, ' ', bar_colours(s));

  // A file larger than any worksheet is not read at all.
  std::optional<std::string> bytes = dir.read_file(file_name, kMaxWorksheetBytes);
  const bool too_large = !bytes && errno == EFBIG;
  std::optional<WorksheetFile> file = bytes ? read_worksheet_file(*bytes) : std::nullopt;
  if (!file) {
    s.traps.help_armed = help_armed;
    // The sheet keeps its own file: a quick save must not go to this one.
    s.names = before;
    if (bytes || too_large) {
      message_box(s, "  Die Datei " + file_name + " ist nicht im ZELLWERK-Format  ");
    } else {
      s.machine.beep();
    }
    return Outcome::again;
  }

  LoadDots dots(s);
  std::vector<CellPosition> unfit = load_worksheet(s, *file, dots);
  report_unfit_cells(s, unfit);
  draw_ruler(s);
  cursor_home(s);
  draw_sheet(s);
  s.traps.help_armed = help_armed;
  return Outcome::loaded;
}

}  // namespace

bool load(State& s) {
  for (;;) {
    std::optional<std::string> name = ask_name(s);
    if (!name) return false;
    if (load_file(s, *name) == Outcome::loaded) return true;
  }
}

bool load_named(State& s, std::string name) {
  if (name.empty()) return false;
  if (!valid_name(name)) {
    s.machine.beep();
    return false;
  }
  // After a missing file the load prompt offers the name tried.
  s.input_text = name;
  if (load_file(s, name) == Outcome::loaded) return true;
  return load(s);
}
