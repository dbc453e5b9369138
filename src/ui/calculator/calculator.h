#pragma once
// The pocket calculator box over the sheet: the display, the memory line and
// the tape, at the right or the left of the screen.
#include <string>
#include <string_view>

#include "platform/key.h"
#include "ui/state/state.h"

struct CalculatorCall {
  std::string key_name;  // shown in the key line, e.g. "F9"
  Key key;               // leaves the calculator with its result marked "*"
  int top = 5;
  int left = 50;
  int left_position = 4;
  int right_position = 50;
  int frame_text = 0;
  int display_text = 0;
  int display_bg = 0;
  int frame_bg = 0;
};

// The call every place makes: the calculator key and the calculator colours
// of configuration lines 22, 20, 21 and 23, the box at the right.
CalculatorCall calculator_call(const State& s);

// What a cell hands the calculator: its display text without the lead
// character, or "0" for a text cell.
std::string calculator_start_value(const Cell& cell);

// Runs the calculator from the start value until Esc or the calculator key
// and returns the value text: the accumulator's text, followed by "*" when
// the user left with the calculator key. The screen and the text cursor are
// put back as they were.
std::string calculator(State& s, const CalculatorCall& call, std::string_view start_value);

// The calculator key in the main or the entry menu: the calculator on the
// cursor cell, as a tool whose result is dropped.
void calculator_from_menu(State& s);
