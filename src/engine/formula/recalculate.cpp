#include "engine/formula/recalculate.h"

#include <cmath>

#include "engine/formula/cell_values.h"
#include "engine/formula/formula_terms.h"
#include "engine/formula/kept_formulas.h"
#include "engine/sheet/cell_format.h"

namespace {

// The one place where the pass replaces a display text, in place: the
// value the formulas after it read is the one the new text reads as.
bool store_result(CellSet& cells, CellValues& values, int row, int column, double value) {
  const Column& col = cells.columns[column];
  WrittenValue written = write_value(cells.at(row, column).display, value, col.decimals, col.width);
  if (written.value) {
    values.replaced(row, column, *written.value);
  } else {
    values.forget(row, column);
  }
  return written.overflow;
}

// The tags and the empty entry: no formula, and too short to hold the error
// mark behind their ">". Most cells of a sheet are these; the pass passes
// them without searching them.
bool plainly_no_formula(const std::string& entry) {
  return !is_formula_entry(entry) && entry.size() <= kErrorMark.size();
}

}  // namespace

RecalcResult recalculate_cells(CellSet& cells, RecalcReporter& reporter, KeptFormulas* kept) {
  CellValues values(cells);
  CompiledFormula compiled;  // one term list, reused by every formula of the pass
  int used = used_columns(cells);
  // The walk below stalls on each cell while the sheet is out of the caches
  // (as it is when a key comes after a pause): asked for all at once first,
  // the cells arrive side by side.
  for (int row = 1; row <= kLastRow; ++row)
    for (int column = 1; column <= used; ++column) __builtin_prefetch(&cells.at(row, column).formula);
  for (int row = 1; row <= kLastRow; ++row) {
    // The formula texts of the next row and what was kept of them, asked
    // for while this row is computed.
    if (row < kLastRow)
      for (int column = 1; column <= used; ++column) {
        const std::string& next = cells.at(row + 1, column).formula;
        if (plainly_no_formula(next)) continue;
        __builtin_prefetch(next.data());
        if (kept) kept->prefetch(row + 1, column);
      }
    for (int column = 1; column <= used; ++column) {
      const Cell& cell = cells.at(row, column);
      if (plainly_no_formula(cell.formula)) continue;
      // A kept text held no error mark: the pass ended before keeping it.
      size_t count = 0;
      const FormulaTerm* terms = kept ? kept->find(row, column, cell.formula, count) : nullptr;
      double value = 0.0;
      if (terms) {
        value = evaluate_terms(terms, count, values, reporter);
      } else {
        if (cell.formula.find(kErrorMark) != std::string::npos) {
          reporter.error_mark(row, column);
          return {true, row, column};
        }
        // Tags begin with ">"; an empty entry is no formula either.
        if (!is_formula_entry(cell.formula)) continue;
        compile_formula(cell.formula, compiled);
        if (kept) kept->keep(row, column, cell.formula, compiled);
        value = evaluate_compiled(compiled, values, reporter);
      }
      // The value itself, not its decimal text read back: that is the same
      // number. Not finite, it takes the exponent-form path: "≈" and 0.
      if (store_result(cells, values, row, column, value)) reporter.overflow(row, column);
    }
    if (row % 3 == 0) reporter.progress_dot();
  }
  return {};
}
