#pragma once
// Recalculation: every formula cell of a sheet in one pass in reading order,
// each result written into the cell's display text, where the formulas after
// it read it. No dependency analysis and no second pass. It computes only:
// what it has to tell, it tells its reporter; the calculate command on
// screen is its dialogue.
#include "engine/formula/evaluate.h"
#include "engine/formula/formula_scanner.h"
#include "engine/sheet/worksheet.h"

struct RecalcReporter : EvalReporter {
  // After every third row.
  virtual void progress_dot() = 0;
  // The result of (row, column) did not fit its cell or was no number (a
  // division by zero, an overflow, an invalid power): the cell shows "≈".
  virtual void overflow(int row, int column) = 0;
  // The formula entry of (row, column) holds the error mark; the pass ends.
  virtual void error_mark(int row, int column) = 0;
};

struct RecalcResult {
  bool stopped = false;  // ended at a formula entry with the error mark
  int row = 0;           // where it stopped
  int column = 0;
};

class KeptFormulas;

// Rows 1 to 99, the used columns left to right. With kept formulas, those
// of earlier passes are taken where a cell still holds the same text, and
// this pass's are kept for the next: the results are the same.
RecalcResult recalculate_cells(CellSet& cells, RecalcReporter& reporter, KeptFormulas* kept = nullptr);
