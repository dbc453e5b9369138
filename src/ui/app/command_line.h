#pragma once
// The command tail: at most a colour switch (/F or /M) and a worksheet name,
// in either order.
#include <optional>
#include <string>
#include <string_view>

#include "ui/state/state.h"

struct CommandLine {
  std::string option;     // "/F", "/m", … or empty
  std::string worksheet;  // the name to load, or empty
  bool wrong_switch = false;
  char colour = 0;  // 'F' or 'M' from the switch; 0: the monitor decides
};

CommandLine parse_command_line(std::string_view tail);

// The usage text for a wrong switch; waits for a key.
void show_usage(State& s);

// The usage text as lines of UTF-8, without its key prompt: for the shell,
// once the terminal is the user's again.
std::string usage_text();

// What --help, -h and --version print on standard output, without a
// terminal; nothing for any other command tail.
std::optional<std::string> unix_option_answer(std::string_view tail);
