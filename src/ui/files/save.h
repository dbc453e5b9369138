#pragma once
// Saving the current sheet as a worksheet file NAME.CAL or as a text file
// NAME.TXT. Each returns true when a file was written; after a failed write
// the old file, the sheet's names and its modified flag are as they were.
#include "ui/state/state.h"

// The save command: name, format, overwrite question, writing.
bool save(State& s);

// The quick-save key: the sheet's current file again at once, in its format;
// the whole dialogue when the sheet has no file yet.
bool quick_save(State& s);

// J at the save question: the dialogue with the question's box kept on
// screen.
bool save_from_question(State& s);
