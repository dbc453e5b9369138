#pragma once
// The eight-character file name field of the save and load dialogues.
#include <string_view>

#include "ui/editor/edit_line.h"
#include "ui/state/state.h"

// Row 25: the prompt in the bar colours, the field between "_" in the cell
// colours, blanks to column 79; then the editor in the field. The dialogue's
// request says what the field offers, its keys and mouse context; where it
// stands and how wide it is come from the prompt. The name typed is the
// input text, empty after Esc.
void edit_file_name(State& s, std::string_view prompt, EditRequest field);
