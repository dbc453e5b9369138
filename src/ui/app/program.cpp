/*
 * Carries one run from the command line to the exit status. start_up reads the configuration, sets
 * the traps and the timer, picks the colours, draws the frame and loads the named worksheet;
 * main_loop then fetches and dispatches keys until s.running turns false. All steps work on the
 * one State passed along, and the overloads that take a text parse it and hand over to those that
 * take a CommandLine.
 */
#include "ui/app/program.h"

#include <exception>

#include "ui/app/command_line.h"
#include "ui/app/rescue.h"
#include "engine/config/adapter.h"
#include "engine/config/config_reader.h"
#include "ui/files/load.h"
#include "ui/menus/main_menu.h"
#include "platform/cp437.h"
#include "platform/shared_files.h"
#include "ui/screen/frame.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/state/sheet_ops.h"
#include "ui/help/help_viewer.h"
#include "ui/screen_saver/screen_saver.h"
#include "ui/app/title_banner.h"

namespace {

bool read_settings(State& s, int& status) {
  Configuration cfg = read_configuration(shared_file_dir(s.machine, "zellwerk.cfg"));
  // A file too large to be a configuration ends the start as a missing one.
  if (!cfg.found || cfg.too_large) {
    error_box(s, cfg.too_large ? too_large_configuration_message() : missing_configuration_message());
    Video& v = s.machine.video();
    v.clear(kPlainColours);
    s.machine.present();
    status = cfg.too_large ? kStatusConfigurationTooLarge : kStatusMissingConfiguration;
    return false;
  }
  // Rejected entries do not end the start: each gets its box before the settings and colours that
  // were read take effect.
  for (const std::string& message : cfg.rejected) error_box(s, message);
  s.settings = cfg.settings;
  s.colours = cfg.colours;
  return true;
}

// The global error rule: whatever a command did not handle itself ends in a
// beep, and the program goes on.
template <typename F>
void guarded(State& s, F&& step) {
  try {
    step();
  } catch (const std::exception&) {
    s.machine.beep();
  }
}

}  // namespace

bool start_up(State& s, std::string_view command_tail, int& status) {
  return start_up(s, parse_command_line(command_tail), status);
}

bool start_up(State& s, const CommandLine& command, int& status) {
  BiosFacts bios = s.machine.bios();
  if (!read_settings(s, status)) return false;
  // The usage text and the banner below wait for a key, so the trap and the timer come before
  // them.
  s.traps.screen_saver = screen_saver;
  start_timer(s);
  touch_idle(s);
  if (command.wrong_switch) {
    show_usage(s);
    s.machine.video().clear(kPlainColours);
    status = kStatusWrongSwitch;
    return false;
  }
  // The switch wins over the monitor: /f arrives here as 'F', while 0 leaves the choice to the
  // first character from monitor_check.
  choose_colour_set(s.colours, command.colour ? command.colour : monitor_check(bios)[0]);
  if (command.worksheet.empty()) title_banner(s);
  s.machine.video().clear(cell_colours(s));
  initial_state(s);
  draw_frame(s);
  report_rescue_files(s);
  // A name the rule refuses says why, not only with the rule's beep.
  if (std::string reason = refused_name_reason(command.worksheet); !reason.empty()) {
    message_box(s, "  " + reason + "  ");
  } else {
    load_named(s, command.worksheet);
  }
  // Installed last, so the help viewer is not yet set while the banner or a start box waits.
  s.traps.help_viewer = help_viewer;
  s.traps.help_armed = !s.settings.keys.help.empty();
  return true;
}

void main_loop(State& s) {
  while (s.running) {
    Key key;
    // Two guards, not one: when key_loop throws, key keeps its default value and the dispatch
    // still runs with it.
    guarded(s, [&] { key = key_loop(s); });
    guarded(s, [&] { command_dispatch(s, key); });
  }
  s.machine.present();
}

int run_program(State& s, std::string_view command_tail) { return run_program(s, parse_command_line(command_tail)); }

int run_program(State& s, const CommandLine& command) {
  int status = 0;
  if (!start_up(s, command, status)) return status;
  main_loop(s);
  return 0;
}

std::string parting_message(int status) {
  if (status == kStatusMissingConfiguration) return "zellwerk: " + cp437_to_utf8(missing_configuration_message()) + "\n";
  if (status == kStatusConfigurationTooLarge)
    return "zellwerk: " + cp437_to_utf8(too_large_configuration_message()) + "\n";
  if (status == kStatusWrongSwitch) return usage_text();
  return "";
}
