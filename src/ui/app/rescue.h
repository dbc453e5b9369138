#pragma once
// When the terminal goes away (hang-up, termination) with unsaved changes,
// each modified sheet is written to a rescue file of its own, never over an
// earlier one, and the next start names every rescue file there is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/state/state.h"

// Names the name rule accepts: "ZWRETT_A.CAL" for number 1, then
// "ZWRETTA2.CAL" … "ZWRETTA9.CAL", "ZWRETA10.CAL" … up to kLastRescueNumber.
std::string rescue_file_name(char letter, int number = 1);
constexpr int kLastRescueNumber = 999;
// The sheet letter and number of a rescue file's name in either case;
// nothing for any other name.
std::optional<std::pair<char, int>> rescue_file_number(std::string_view name);

struct Rescue {
  char letter;
  std::filesystem::path file;  // empty: written nowhere
};

// Writes every modified sheet under the next free rescue name: in the
// current directory, or where that cannot take it, in the machine's rescue
// directories in turn, and last in a fresh directory of the user's own.
std::vector<Rescue> write_rescue_files(State& s);

// Where the rescue went, a UTF-8 line per sheet for standard error once the
// terminal is restored.
std::string rescue_report(const std::vector<Rescue>& rescues);

// At start: message boxes naming the rescue files of the directory and of
// the rescue directories.
void report_rescue_files(State& s);
