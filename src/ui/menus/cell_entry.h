#pragma once
// Entries into the cursor cell, started from either menu.
#include "platform/key.h"
#include "ui/state/state.h"

// The entry command a printable key starts: a digit, "," "." or "-" number
// entry (Alt+W), "(", "[" or "#" formula input (Alt+F), anything else text
// entry (Alt+T).
Key entry_command_for(uint8_t ch);

// Runs number, text or formula entry for the key Alt+W, Alt+T or Alt+F with
// the state's input text.
void run_entry_command(State& s, Key command);

void number_entry(State& s);
void text_entry(State& s);
void formula_input(State& s);
