#pragma once
// When the terminal goes away (hang-up, termination) with unsaved changes,
// each modified sheet is written to a rescue file, and the next start names
// those files.
#include <string>
#include <vector>

#include "ui/state/state.h"

// "ZWRETT_A.CAL", "ZWRETT_B.CAL": names the name rule accepts.
std::string rescue_file_name(char letter);

// Writes every modified sheet; returns the names written.
std::vector<std::string> write_rescue_files(State& s);

// At start: a message box naming the rescue files found in the directory.
void report_rescue_files(State& s);
