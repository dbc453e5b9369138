#pragma once
// The program's spine: start-up in its order, the main loop, the end.
#include <string_view>

#include "ui/state/state.h"

// Runs the whole program on the state's machine with the command tail (the
// arguments as one text) and returns the exit status: 0 after End, 1 when
// the configuration is missing, 2 after a wrong switch.
int run_program(State& s, std::string_view command_tail);

// The steps before the main loop; false when the program ends there, with
// the exit status in status.
bool start_up(State& s, std::string_view command_tail, int& status);
void main_loop(State& s);
