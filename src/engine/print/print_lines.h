#pragma once
// What the printer receives for a sheet: the rows as the screen shows them,
// after a two-space margin, in one or two parts split at the page-break row.
#include <string>
#include <vector>

#include "engine/sheet/worksheet.h"

inline constexpr char kFormFeed = '\f';
inline constexpr int kNoPageBreak = 99;

// Rows first to last, one line each ending in CR LF: a row that shows
// anything is two spaces and the display texts of the used columns side by
// side, a blank row an empty line.
std::string print_rows(const CellSet& set, int first, int last);

// Rows 1 to the page-break row, then, when a later row shows anything, rows
// after it to 99 as a second part (the paper is changed in between). With
// form feeds each part ends in one.
std::vector<std::string> print_parts(const CellSet& set, int page_row, bool form_feed);
