#pragma once
// A spreadsheet formula back in the formula language, where the formula
// entry computes exactly what the spreadsheet computes: strictly from left
// to right (terms reordered where that changes no result), every cell read
// as it shows, the result rounded as its column shows it.
#include <string>
#include <string_view>

#include "engine/sheet/worksheet.h"

struct EntryTranslation {
  std::string entry;   // code page 437; empty when the formula has none
  std::string reason;  // why not, when it has none
};

// The formula (xlsx spelling, without "=") of the cell `at` of a sheet
// whose columns and other cells are in place: texts as ">Text<", numbers
// and formula cells as anything else.
EntryTranslation formula_entry(std::string_view formula, const CellSet& cells, CellPosition at);
