#pragma once
// What a spreadsheet workbook (xlsx or ods) holds, as far as a worksheet can
// take it: per worksheet its cells with their values, formulas, number
// formats and left borders, and its column widths. Plain data; what becomes
// of it in a worksheet is decided elsewhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/workbook/workbook_plan.h"

struct ContentCell {
  enum class Kind { number, text, boolean, error };
  int row = 0;  // from 1, as the workbook has it: it may lie beyond the sheet
  int column = 0;
  Kind kind = Kind::number;
  std::string text;   // a text or an error value, UTF-8
  double value = 0.0;  // a number, a formula's cached number, a boolean as 0 or 1
  // The formula in the spelling of xlsx, without "=": "ROUND(A1+B2,2)";
  // an ods formula is given in the same spelling. Empty for a plain value.
  std::string formula;
  int decimals = -1;  // of its number format; -1 for a general format
  WorkbookCell::LeftLine left_line = WorkbookCell::LeftLine::none;
};

struct ContentSheet {
  std::string name;  // UTF-8
  bool hidden = false;
  // Per column from column 1, in characters of the default font with its
  // padding (the xlsx unit); 0 where the workbook gives none.
  std::vector<double> widths;
  double default_width = 0.0;  // 0 where the workbook gives none
  std::vector<int> column_decimals;  // of each column's own format, -1 where none
  // Cells with a value inside the grid (rows 1 to 99, columns 1 to 26), in
  // the order the workbook gives them, one per place.
  std::vector<ContentCell> cells;
  // Cells with a value outside it: the first few named, all counted.
  std::vector<CellPosition> outside;
  size_t outside_count = 0;

  // A cell of a place already taken replaces the one there. A text longer
  // than any cell is kept only as long as a cell can show plus a little;
  // a formula longer than any spreadsheet's is kept as a formula too long.
  void add(ContentCell cell);
  const ContentCell* at(int row, int column) const;

 private:
  std::vector<int> place_index_;  // per place of the grid, its cell + 1; 0 for none
};

// Longer formulas than spreadsheets themselves take (8192 characters) are
// kept as this text, which names no cell.
inline constexpr std::string_view kTooLongFormula = "a formula of more than 8192 characters";
inline constexpr size_t kLongestKeptText = 1024;

struct WorkbookContent {
  std::vector<ContentSheet> sheets;
};
