#pragma once
// The program's spine: start-up in its order, the main loop, the end.
#include <string>
#include <string_view>

#include "ui/app/command_line.h"
#include "ui/state/state.h"

// Runs the whole program on the state's machine with the command tail (the
// arguments as one text) and returns the exit status: 0 after End, 1 when
// the configuration is missing, 2 after a wrong switch, 3 when the
// configuration is too large to be one.
int run_program(State& s, std::string_view command_tail);
// The same with the command line already read (from the shell's words).
int run_program(State& s, const CommandLine& command);

inline constexpr int kStatusMissingConfiguration = 1;
inline constexpr int kStatusWrongSwitch = 2;
inline constexpr int kStatusConfigurationTooLarge = 3;

// What the shell is told on standard error once the terminal is the user's
// again (the alternate screen took the program's own message with it): the
// missing configuration's message, the usage text of a wrong switch. UTF-8;
// empty after End.
std::string parting_message(int status);

// The steps before the main loop; false when the program ends there, with
// the exit status in status.
bool start_up(State& s, std::string_view command_tail, int& status);
bool start_up(State& s, const CommandLine& command, int& status);
void main_loop(State& s);
