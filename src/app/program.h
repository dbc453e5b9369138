#pragma once
// The program's spine: start-up in its order, the main loop, the end.
#include "sheet/state.h"

// Runs the whole program on the state's machine and returns the exit status:
// 0 after End, 1 when the configuration is missing.
int run_program(State& s);

// The steps before the main loop; false when the program ends there, with
// the exit status in status.
bool start_up(State& s, int& status);
void main_loop(State& s);
