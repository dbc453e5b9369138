#pragma once
// The names of the worksheet files of the current directory, eight to a
// line over the sheet, for loading and for deleting.
#include <string>
#include <vector>

#include "platform/dos_dir.h"
#include "ui/state/state.h"

// Each "*.cal" file as the list shows it: its name before the point in upper
// case, padded to 9 characters, in ascending order of character codes. Files
// that no worksheet name can mean (a second point, more than eight
// characters before it, a hidden file) are left out.
std::vector<std::string> file_list_names(const DosDir& dir);

// Draws the list where ui/state/file_list_layout.h puts it, in these colours;
// after 160 names it asks for a key on row 24 and goes on from the first row
// over the names shown.
// Draws nothing when there is no worksheet file.
void draw_file_list(State& s, int foreground, int background);
