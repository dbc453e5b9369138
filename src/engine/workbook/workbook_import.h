#pragma once
// A worksheet of a spreadsheet workbook as a worksheet file: its cells
// placed (A1 is 1,1), texts in code page 437, column widths and decimals
// from the workbook, formulas as formula entries where they compute the
// same, and everything that did not come over as it was, named.
#include <string>
#include <vector>

#include "engine/files/worksheet_file.h"
#include "engine/workbook/workbook_content.h"

struct ImportNote {
  enum class Kind {
    as_value,      // a formula came in as its cached value; detail: why
    text_result,   // a formula whose result is a text came in as that text
    error_value,   // an error value came in as its text
    logical,       // a logical value came in as the number 0 or 1
    outside,       // a cell beyond row 99 or the sheet's columns: left out
    stand_in,      // detail: the character and its stand-in
    cut,           // a text longer than its column, cut to it
    does_not_fit,  // a number that does not fit its column: it shows "≈"
    decimals,      // a column whose cells show different decimals; detail
    widened,       // a column wider than in the workbook, for its decimals
  };
  Kind kind;
  CellPosition at;      // column only for a column's notes
  std::string formula;  // the spreadsheet formula, for as_value
  std::string detail;
};

struct ImportedSheet {
  WorksheetFile file;
  std::vector<ImportNote> notes;
  int formulas = 0;    // formula cells placed
  int translated = 0;  // of them, with a formula entry
  int taken = 0;       // of those, the entry the export carried along
  size_t outside = 0;  // cells left out
};

// The worksheets of a workbook, without the sheets the export adds to
// carry formula entries; each with its entries sheet, or nothing.
struct ImportableSheet {
  const ContentSheet* sheet;
  const ContentSheet* entries;
};
std::vector<ImportableSheet> importable_sheets(const WorkbookContent& book);

ImportedSheet import_sheet(const ImportableSheet& sheet);

// The entries sheet the export adds for a worksheet: hidden, in column 26
// (which a worksheet never uses) the marker and the worksheet's name, then
// the number of used columns; each formula entry as a text in its cell.
inline constexpr std::string_view kEntriesMarker = "ZELLWERK formula entries of ";
inline constexpr int kEntriesMarkerColumn = 26;
