#pragma once
// The main menu's New and End, each after the save question.
#include "ui/state/state.h"

// Clears the current sheet.
void new_command(State& s);
// Ends the program.
void end_command(State& s);
