#pragma once
// The worksheet file: column lines, the "Datenfelder" marker, the display
// records, the "Formelfelder" marker, the formula records and "Ende", every
// line ending in CR LF, texts in double quotes, bytes in code page 437.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_progress.h"
#include "sheet/worksheet.h"

// A cell is blank when its display text is as many spaces as its column is
// wide; blank cells have no display record and end no text export line.
bool blank_display(const CellSet& set, int row, int column);

// The whole file for the used columns of the set; a dot after every third
// row of each of the two cell parts.
std::string write_worksheet_file(const CellSet& set, FileProgress& progress);

struct ColumnLine {
  int width = 0;
  int decimals = 2;
  friend bool operator==(const ColumnLine&, const ColumnLine&) = default;
};

struct CellRecord {
  int row = 0;
  int column = 0;
  std::string text;
  friend bool operator==(const CellRecord&, const CellRecord&) = default;
};

// A file that has been read and checked completely, before anything of the
// sheet is touched. Every record lies inside rows 1 to 99 and the file's
// columns.
struct WorksheetFile {
  std::vector<ColumnLine> columns;
  std::vector<CellRecord> display_records;
  std::vector<CellRecord> formula_records;
  friend bool operator==(const WorksheetFile&, const WorksheetFile&) = default;
};

// Nothing when the bytes are not a worksheet file: no "Datenfelder" line, no
// column, or a column layout the sheet cannot have (more than 25 columns,
// wider than 77 together, a width below 3 or below decimals + 3, decimals
// outside 0 to 17). Records outside the grid or the file's columns, texts
// with a double quote and empty formula entries are dropped; a file that
// ends inside a cell part ends that part there.
std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes);

// The set as the reader expects to find it: every cell a single blank with
// ">Text<", every column of width 0 with 2 decimals. A dot after every fourth row.
void clear_for_loading(CellSet& set, FileProgress& progress);

// Puts the file's columns and records into a set cleared for loading, with a
// dot after every 24th record of each part, and sets the column starts.
// The texts are stored as they are; fitting them to their columns is the
// caller's next step.
void store_worksheet(CellSet& set, const WorksheetFile& file, FileProgress& progress);
