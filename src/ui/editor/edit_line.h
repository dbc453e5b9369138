#pragma once
// The one-line input editor behind every prompt. The field is the state's
// EditField; its text is the input text, its mode the status mode and its
// mouse context the state's mouse context. The caller draws the prompt and
// the empty field, fills these in and reads the input text back.
#include "ui/state/state.h"

// Prepares the field from the last menu key (offering the cursor cell's text
// or formula, the proposed save name) and edits it until Return or Esc. The
// input text is then the edited text, or empty after Esc; in the context
// "Laden" F3 returns its own key code (code 0, then 61).
void edit_line(State& s);

// The way back into a faulty formula: keeps the input text and the cursor
// the caller set (on the fault) and edits on from there.
void edit_line_again(State& s);
