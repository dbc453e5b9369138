#pragma once
// Loading a worksheet file NAME.CAL of the current directory into the
// current sheet. The file is read and checked completely before the sheet is
// touched: a file that is not a worksheet file is refused with a message and
// the sheet stays as it was.
#include <string>
#include <string_view>

#include "ui/state/state.h"

// The load command: the file list, the name, the loading. True when a sheet
// was loaded; false after Esc or an empty name.
bool load(State& s);

// A worksheet name given at start: refused with a beep when it breaks the
// name rule (nothing happens for an empty name); a missing or refused file
// shows its message and leads into the load command. True when a sheet was
// loaded.
bool load_named(State& s, std::string name);
