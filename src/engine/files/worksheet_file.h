#pragma once
// The worksheet file: column lines, the "Datenfelder" marker, the display
// records, the "Formelfelder" marker, the formula records and "Ende", every
// line ending in CR LF, texts in double quotes, bytes in code page 437.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/file_progress.h"
#include "engine/sheet/worksheet.h"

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

// No worksheet file is larger: 25 columns of 99 cells, each with a display
// and a formula record of some 80 characters, stay below 500 KB. A larger
// file is refused unread.
constexpr size_t kMaxWorksheetBytes = 4 * 1024 * 1024;

// Nothing when the bytes are not a worksheet file: larger than
// kMaxWorksheetBytes, no "Datenfelder" line, no
// column, or a column layout the sheet cannot have (more than 25 columns,
// wider than 77 together, a width below 3 or below decimals + 3, decimals
// outside 0 to 17). Records outside the grid or the file's columns, texts
// with a double quote and empty formula entries are dropped; a file that
// ends inside a cell part ends that part there.
std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes);

// What the reader met on its way through a file, for a tool that explains a
// file instead of loading it. Lines count from 1.
struct FileProblem {
  enum class Kind : uint8_t {
    // The file is refused.
    too_large,          // larger than kMaxWorksheetBytes (line 0)
    no_data_marker,     // the file ends before the "Datenfelder" line
    bad_column_line,    // a column line that is not width[,decimals]
    too_many_columns,   // a 26th column line
    no_columns,         // "Datenfelder" without a column line before it
    width_too_small,    // below 3, or below decimals + 3
    bad_decimals,       // outside 0 to 17
    too_wide,           // the columns up to this line exceed 77 characters
    // The file is read; what the problem names is dropped or cut short.
    outside_grid,       // a record outside rows 1 to 99 or the file's columns
    quote_in_text,      // a text with a double quote in it
    empty_formula,      // a formula record without a text
    missing_quote,      // a closing quote missing: the text ends with its line
    stray_text,         // text between a closing quote and the next comma
    cut_record,         // the file ends inside a record
    no_formula_marker,  // the file ends before "Formelfelder"
    no_end_marker,      // the file ends before "Ende"
    after_end,          // text after the "Ende" line
  };
  int line = 0;
  Kind kind = Kind::no_data_marker;
  int row = 0;     // outside_grid: the record's row and column
  int column = 0;  // bad_column_line … too_wide: the column of the line
  friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

// True for the kinds that make the reader refuse the file.
bool refuses_file(FileProblem::Kind kind);

struct ReadReport {
  std::vector<FileProblem> problems;  // in the order of the lines
  // The line of each record kept, parallel to the file's records.
  std::vector<int> display_lines;
  std::vector<int> formula_lines;
};

// The same reading, telling each problem with its line; a refused file ends
// the problems with the reason.
std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes, ReadReport& report);

// The set as the reader expects to find it: every cell a single blank with
// ">Text<", every column of width 0 with 2 decimals. A dot after every fourth row.
void clear_for_loading(CellSet& set, FileProgress& progress);

// Puts the file's columns and records into a set cleared for loading, with a
// dot after every 24th record of each part, and sets the column starts.
// The texts are stored as they are; fitting them to their columns is the
// caller's next step.
void store_worksheet(CellSet& set, const WorksheetFile& file, FileProgress& progress);
