#pragma once
// The command tail: at most a colour switch (/F or /M) and a worksheet name,
// in either order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/state/state.h"

struct CommandLine {
  std::string option;     // "/F", "/m", … or empty
  std::string worksheet;  // the name to load, or empty
  bool wrong_switch = false;
  char colour = 0;  // 'F' or 'M' from the switch; 0: the monitor decides
  // The directory of a worksheet path (sub/HAUSHALT.CAL, /home/u/): the
  // working directory of the run; empty for the current one.
  std::string directory;
};

// A word with a "/" in it is a path unless it is one of the switches: one
// that begins with "/" when it names an existing file or directory or holds
// a second "/". A path names a worksheet file (its ".CAL" dropped) or a
// directory; the worksheet is loaded from its own directory.
CommandLine parse_command_line(std::string_view tail);
// The same from the shell's words, so that a path with a blank in it
// ("/home/u/Meine Tabellen/KASSE.CAL") stays one word.
CommandLine parse_arguments(const std::vector<std::string>& words);

// Why the name rule refuses the worksheet name given at start, in the
// program's words (code page 437); empty for a name it accepts.
std::string refused_name_reason(const std::string& name);

// The usage text for a wrong switch; waits for a key.
void show_usage(State& s);

// The usage text as lines of UTF-8, without its key prompt: for the shell,
// once the terminal is the user's again.
std::string usage_text();

// What --help, -h and --version print on standard output, without a
// terminal; nothing for any other command tail.
std::optional<std::string> unix_option_answer(std::string_view tail);
