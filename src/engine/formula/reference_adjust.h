#pragma once
// The reference adjustment: after a structure operation has moved cells, the
// formula entries that name them are rewritten in place, as text, so that
// they follow the data. A reference that cannot follow becomes the error
// mark "FEHLER", which stops every recalculation until the user corrects it.
//
// These functions only rewrite and report; the structure operations
// (engine/ops/structure_operations.h) run them with the moves, and the
// dialogues turn the reports into message boxes.
// Formula entries may come from files: any text is safe here, and what does
// not read as a reference is left as it is. That includes a reference that
// already holds the error mark: it has no row or column to follow.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sheet/worksheet.h"

// A cell whose formula entry received an error mark.
struct AdjustMark {
  enum class Kind { reference, range_term };
  Kind kind = Kind::reference;
  int row = 0;
  int column = 0;
  friend bool operator==(const AdjustMark&, const AdjustMark&) = default;
};
using AdjustMarks = std::vector<AdjustMark>;  // in the order of the scan

// A formula entry after an adjustment and the error marks written into it.
struct AdjustedFormula {
  std::string formula;
  int marks = 0;
};

// ---- Rows -------------------------------------------------------------------

// Insert ("ZE") and delete ("ZL") keep every formula pointing at its data;
// copy ("ZK") and swap ("ZT") move the formulas of the blocks and shift their
// references by the distance, as if they were relative.
enum class RowOperation { insert, remove, copy, swap };

struct RowMove {
  RowOperation operation = RowOperation::insert;
  int first = 0;   // insert, delete: rows first .. first + count - 1
  int count = 0;
  int source = 0;  // copy, swap: rows source .. source + span onto target .. target + span
  int target = 0;
  int span = 0;

  static RowMove insert(int first, int count) { return {RowOperation::insert, first, count, 0, 0, 0}; }
  static RowMove remove(int first, int count) { return {RowOperation::remove, first, count, 0, 0, 0}; }
  static RowMove copy(int source, int target, int span) { return {RowOperation::copy, 0, 0, source, target, span}; }
  static RowMove swap(int source, int target, int span) { return {RowOperation::swap, 0, 0, source, target, span}; }
};

// The references of one formula entry that stands in row `own_row` (copy and
// swap only touch the formulas that now stand in the moved blocks). A leading
// range term is left to the range term adjustment.
AdjustedFormula adjust_formula_rows(std::string_view formula, int own_row, const RowMove& move);
// Every formula of the sheet (rows 1 to 99, the used columns).
AdjustMarks row_adjustment(CellSet& cells, const RowMove& move);

// The leading range term after an insert or delete, which the row adjustment
// left alone: its two rows follow the rows that moved.
struct AdjustedRangeTerm {
  std::string formula;
  bool marked = false;   // the term became "(FEHLER)"
  bool emptied = false;  // a term over the first deleted row alone: the cell is emptied
};
AdjustedRangeTerm adjust_formula_range_term(std::string_view formula, const RowMove& move);
// After the row adjustment of an insert or delete.
AdjustMarks range_term_adjustment(CellSet& cells, const RowMove& move);

// ---- Column ranges ----------------------------------------------------------

// Insert into ("SE"), delete from ("SL") and swap ("ST") column ranges.
enum class ColumnOperation { insert, remove, swap };

struct ColumnMove {
  ColumnOperation operation = ColumnOperation::insert;
  int first_row = 0;  // the range: column `column`, rows first_row .. last_row
  int column = 0;
  int last_row = 0;
  int other_row = 0;  // swap: column other_column from other_row on, as many rows
  int other_column = 0;
};

// `used` is the number of used columns.
AdjustedFormula adjust_formula_columns(std::string_view formula, const ColumnMove& move, int used);
AdjustMarks column_adjustment(CellSet& cells, const ColumnMove& move);

// ---- Copies -----------------------------------------------------------------

// A formula copied by a column range copy, its references shifted by rows
// and columns. A reference that would leave the sheet keeps its row or
// column and sets the error indicator; no error mark is written.
struct ShiftedFormula {
  std::string formula;
  bool error = false;
};
ShiftedFormula column_copy_adjustment(std::string_view formula, int rows, int columns, int used);

// A formula copied into another cell: every reference shifted, one that
// would leave the sheet becomes "(FEHLER)" ("(√FEHLER)" for a root). A range
// term is copied unchanged. `marks` is 1 when the result holds an error mark.
AdjustedFormula adjust_copied_formula(std::string_view formula, int rows, int columns, int used);
// The formula entry of the target cell, shifted by target minus source.
// True when it holds an error mark afterwards.
bool cell_copy_adjustment(CellSet& cells, int target_row, int target_column, int source_row, int source_column);

// ---- Sorting ----------------------------------------------------------------

// A range term over sorted rows: it cannot follow and is left as it was.
struct SortWarning {
  int row = 0;
  int column = 0;
  std::string term;  // the formula entry up to and including its first ")"
  friend bool operator==(const SortWarning&, const SortWarning&) = default;
};

struct SortAdjustment {
  std::vector<SortWarning> warnings;
  bool recalculate = false;  // a range term was seen: its results must be computed anew
};

// References into the sorted rows first_row .. last_row of the columns
// first_column .. last_column follow their data. old_rows[k - first_row] is
// the row that the data now in row k had before sorting.
SortAdjustment sort_adjustment(CellSet& cells, int first_column, int last_column, int first_row, int last_row,
                               const std::vector<int>& old_rows);
