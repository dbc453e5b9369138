#pragma once
// A stored formula in the words of today's spreadsheets, computing what the
// recalculation computes: strictly left to right, every cell read with the
// value it shows, the result rounded as its cell shows it.
#include <optional>
#include <string>
#include <vector>

#include "engine/sheet/worksheet.h"

struct TranslatedFormula {
  std::string formula;  // without the leading "="
  // Formula cells it reads that the recalculation reaches only after this
  // one (itself included): there it reads their previous results.
  std::vector<CellPosition> read_later;
};

// The formula of (row, column). Nothing for a formula that the entry check
// refuses (a hand-made file): the evaluator's reading of it has no
// counterpart worth writing.
std::optional<TranslatedFormula> translate_formula(const CellSet& cells, int row, int column);

// "A1", "Y99": the spreadsheet's name of a sheet cell.
std::string spreadsheet_cell_name(int row, int column);
// "A", "Y", "AB": the spreadsheet's name of a column.
std::string spreadsheet_column_name(int column);
