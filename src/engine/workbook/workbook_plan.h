#pragma once
// What each cell of a sheet becomes in a spreadsheet workbook, and what
// cannot carry over. Plain data, so that the workbook writer only writes.
#include <string>
#include <vector>

#include "engine/workbook/formula_translate.h"
#include "engine/sheet/worksheet.h"

struct WorkbookCell {
  enum class Kind {
    text,     // text: the display text in UTF-8, without its trailing blanks
    number,   // value: as the cell shows it
    formula,  // text: the spreadsheet formula; value: the result the cell shows,
              // or error_value where the result is no number
    error,    // a formula with the error mark; text: its formula entry in UTF-8
  };
  // A box line drawn at the left edge of a number or formula cell ("│" or
  // "║" before the number) becomes the cell's left border.
  enum class LeftLine { none, single, double_line };

  CellPosition at;
  Kind kind = Kind::text;
  std::string text;
  double value = 0.0;
  LeftLine left_line = LeftLine::none;
  const char* error_value = nullptr;  // "#DIV/0!", "#NUM!": a formula whose result is no number
  // A formula cell's formula entry in UTF-8, carried along for the import.
  std::string entry = {};
};

struct WorkbookNote {
  enum class Kind {
    reads_later,     // the formula reads formula cells `later` that the recalculation reaches after it
    not_translated,  // the entry check refuses the formula: it is dropped, its value is written
    does_not_fit,    // the result does not fit its cell (or is no number): the formula is kept,
                     // and `shows` is what a spreadsheet shows for it
    error_mark,      // the formula holds the error mark: an error value
  };
  Kind kind;
  CellPosition at;
  std::vector<CellPosition> later;
  std::string shows;
};

struct WorksheetPlan {
  std::string name;          // the worksheet's name, UTF-8
  std::vector<Column> columns;  // the used ones, column 1 first
  std::vector<WorkbookCell> cells;  // reading order; blank cells left out
  std::vector<WorkbookNote> notes;  // reading order
};

WorksheetPlan plan_worksheet(const CellSet& cells, std::string name);

// Worksheet names from file names: at most 31 characters, none of []:*?/\,
// no two the same without regard to case.
std::vector<std::string> worksheet_names(const std::vector<std::string>& stems);
