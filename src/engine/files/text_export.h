#pragma once
// The sheet as a plain text file: one line per row up to the last row that
// shows anything, the display texts of the used columns side by side.
#include <string>

#include "engine/files/file_progress.h"
#include "engine/sheet/worksheet.h"

// Every line as long as the columns together, trailing blanks kept, ending
// in CR LF; a blank sheet gives no line at all. A dot after every third row.
std::string text_export(const CellSet& set, FileProgress& progress);
