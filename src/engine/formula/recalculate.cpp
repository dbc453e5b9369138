#include "engine/formula/recalculate.h"

#include <cmath>
#include <utility>

#include "engine/sheet/cell_format.h"

namespace {

// No decimal form shows an infinity or a NaN; a number beyond the 18
// positions of every mask takes format number's exponent-form path as well:
// the cell shows "≈" and 0.
const std::string kBeyondEveryMask = "1" + std::string(18, '0');

double formula_value(const std::string& formula, const CellSet& cells, EvalReporter& reporter) {
  if (formula[0] == '[') return evaluate_conditional(formula, cells, reporter);
  return evaluate("+" + formula, cells, reporter);
}

}  // namespace

RecalcResult recalculate_cells(CellSet& cells, RecalcReporter& reporter) {
  int used = used_columns(cells);
  for (int row = 1; row <= kLastRow; ++row) {
    for (int column = 1; column <= used; ++column) {
      Cell& cell = cells.at(row, column);
      if (cell.formula.find(kErrorMark) != std::string::npos) {
        reporter.error_mark(row, column);
        return {true, row, column};
      }
      // Tags begin with ">"; an empty entry is no formula either.
      if (cell.formula.empty() || cell.formula[0] == '>') continue;
      double value = formula_value(cell.formula, cells, reporter);
      const Column& col = cells.columns[column];
      std::string number = std::isfinite(value) ? decimal_text(value) : kBeyondEveryMask;
      FormattedCell f = format_number(number, col.decimals, col.width, cell.display);
      cell.display = std::move(f.display);
      if (f.overflow) reporter.overflow(row, column);
    }
    if (row % 3 == 0) reporter.progress_dot();
  }
  return {};
}
