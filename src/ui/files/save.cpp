// The save dialogue from its first prompt to its last write.
#include "ui/files/save.h"

#include <optional>
#include <string>

#include "ui/files/name_field.h"
#include "engine/files/name_rule.h"
#include "ui/files/progress_dots.h"
#include "ui/files/save_question_box.h"
#include "engine/files/text_export.h"
#include "engine/files/worksheet_file.h"
#include "ui/formula/recalculate_dialog.h"
#include "ui/ops/prompt_line.h"
#include "platform/cp437.h"
#include "ui/screen/esc_ends_wait.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

enum class Format { worksheet, text };

void draw_cursor_cell_plain(State& s) {
  s.machine.video().put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
}

// Name entry: the name in upper case, or nothing after Esc or an empty field.
// A refused name beeps and the field offers the proposed name again.
std::optional<std::string> ask_name(State& s, const std::string& proposed) {
  Video& v = s.machine.video();
  for (;;) {
    edit_file_name(s, "  Abspeichern:  Dateiname (ohne Erw.) ",
                   {.text = proposed, .replaced_by_typing = true, .mouse = MouseContext::save_name});
    if (s.input_text.empty()) return std::nullopt;
    v.fill(24, 76, 4, ' ', bar_colours(s));
    std::string name = s.input_text;
    if (valid_name(name)) return name;
    s.machine.beep();
  }
}

std::optional<Format> ask_format(State& s) {
  Video& v = s.machine.video();
  v.fill(25, 17, 79 - 17 + 1, ' ', bar_colours(s));
  draw_prompt_words(s, kSaveFormatWords, 25);
  v.cursor.visible = false;
  s.mouse_context = MouseContext::save_format;
  for (;;) {
    Key key = read_key(s);
    if (key == keys::kEnter) return Format::worksheet;
    if (key == keys::kEsc) return std::nullopt;
    if (key.is_char('A') || key.is_char('a')) return Format::text;
  }
}

// J or N; Esc is no answer here.
bool overwrite(State& s, const std::string& file_name) {
  Video& v = s.machine.video();
  std::string line = cp437("   Möchten Sie die Datei  ") + file_name + cp437("  überschreiben?");
  // A long name gives way to the answers.
  line.resize(static_cast<size_t>(kOverwriteWords[0].column - 1), ' ');
  line.resize(80, ' ');
  v.put(25, 1, line, bar_colours(s));
  draw_prompt_words(s, kOverwriteWords, 25);
  v.cursor.visible = false;
  s.mouse_context = MouseContext::overwrite;
  for (;;) {
    Key key = read_key(s);
    if (key.is_char('j') || key.is_char('J') || key.is_char('n') || key.is_char('N')) {
      touch_idle(s);
      return key.is_char('j') || key.is_char('J');
    }
  }
}

// Writing. The names and the modified flag follow only a file that is
// completely on disk; a failed write beeps (the global error rule) and
// leaves the old file, which the directory replaces only at the very end.
// A FIFO or device that takes nothing fails so too, after a few seconds or
// at Esc.
bool write_sheet(State& s, const std::string& name, const std::string& file_name) {
  bool help_armed = s.traps.help_armed;
  s.traps.help_armed = false;
  Video& v = s.machine.video();
  v.put(25, 1, "   Ich speichere  " + std::string(61, ' '), bar_colours(s));
  v.cursor.visible = false;
  ProgressDots dots(s, 19, 33);
  bool worksheet = file_name.find(".CAL") != std::string::npos;
  std::string bytes = worksheet ? write_worksheet_file(s.working, dots) : text_export(s.working, dots);
  WriteOptions options;
  options.wait = esc_ends_wait(s);
  bool written = s.machine.dir().write_file(file_name, bytes, options);
  s.traps.help_armed = help_armed;
  if (!written) {
    s.machine.beep();
    return false;
  }
  s.names = {name, file_name};
  // A text file cannot be loaded again: the sheet still counts as unsaved.
  if (worksheet) s.current_flags().modified = false;
  return true;
}

bool save_dialogue(State& s, bool quick, bool under_question) {
  draw_cursor_cell_plain(s);
  if (under_question) draw_save_question_box(s);
  // The file holds what the cells show: the results must be current.
  if (!s.current_flags().calculated) {
    if (recalculate_in_dialogue(s)) return false;
    // The recalculation drew the sheet over the question's box.
    if (under_question) draw_save_question_box(s);
  }

  if (quick && !s.names.file_name.empty()) return write_sheet(s, s.names.name, s.names.file_name);

  std::string proposed = s.names.name;
  DosDir& dir = s.machine.dir();
  for (;;) {
    std::optional<std::string> name = ask_name(s, proposed);
    if (!name) return false;
    std::optional<Format> format = ask_format(s);
    if (!format) return false;
    proposed = *name;
    std::string file_name = *name + (*format == Format::text ? ".TXT" : ".CAL");
    // The load prompt offers it next.
    s.input_text = file_name;
    if (!dir.exists(file_name) || overwrite(s, file_name)) return write_sheet(s, *name, file_name);
  }
}

}  // namespace

bool save(State& s) { return save_dialogue(s, false, false); }

bool quick_save(State& s) { return save_dialogue(s, true, false); }

bool save_from_question(State& s) { return save_dialogue(s, false, true); }
