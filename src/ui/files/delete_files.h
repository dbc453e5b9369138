#pragma once
// File deletion: a screen of its own over the sheet, with the list of the
// worksheet files, a name field and the question whether to delete another.
// Afterwards the screen is exactly as before.
#include "ui/state/state.h"

// Deletes NAME.CAL files of the current directory until Esc in the name
// field or N at the closing question. A name that cannot be a worksheet file
// of this directory never reaches the file system: it beeps like a failed
// deletion.
void delete_files(State& s);
