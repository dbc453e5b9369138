#pragma once
// The eight-character file name field of the save and load dialogues.
#include <string_view>

#include "platform/key.h"
#include "ui/state/state.h"

// Row 25: the prompt in the bar colours, the field between "_" in the cell
// colours, blanks to column 79; then the editor in the field. The menu key
// tells the editor what to offer (the proposed name for Alt+A). The name
// typed is the input text, empty after Esc.
void edit_file_name(State& s, std::string_view prompt, std::string_view mouse_context, Key menu_key);
