#include "engine/formula/recalculate.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/formula/cell_values.h"
#include "engine/formula/formula_terms.h"
#include "engine/formula/kept_formulas.h"
#include "engine/sheet/cell_format.h"

namespace {

// The one place where the pass replaces a display text, in place: the
// value the formulas after it read is the one the new text reads as.
bool store_result(CellSet& cells, CellValues& values, int row, int column, double value) {
  const Column& col = cells.columns[column];
  WrittenValue written = write_value(cells.display_of(row, column), value, col.decimals, col.width);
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

uint32_t column_bit(int column) { return uint32_t{1} << column; }

// The columns a pass looks at in each row: in a row unchanged since the
// last pass over the set, those that held more than an empty entry or a tag
// then (and nothing else to read of their cells: their texts are the kept
// ones); in any other row every used column.
struct RowPlan {
  uint32_t columns;
  bool unchanged;
};

RowPlan plan_row(const CellSet& cells, const KeptFormulas* kept, int row, int used) {
  if (kept)
    if (std::optional<uint32_t> seen = kept->unchanged_row(cells, row, used)) return {*seen, true};
  return {column_bit(used + 1) - column_bit(1), false};
}

// What a row's pass needs, asked for while the row before is computed: what
// was kept of its formulas, and their texts where they are read.
void ask_for_row(const CellSet& cells, const KeptFormulas* kept, int row, RowPlan plan) {
  for (uint32_t columns = plan.columns; columns != 0; columns &= columns - 1) {
    const int column = std::countr_zero(columns);
    if (kept) kept->prefetch(row, column);
    if (plan.unchanged) continue;
    const std::string& text = cells.at(row, column).formula;
    if (!plainly_no_formula(text)) __builtin_prefetch(text.data());
  }
}

}  // namespace

RecalcResult recalculate_cells(CellSet& set, RecalcReporter& reporter, KeptFormulas* kept) {
  // Cells are read through the set as it stands and written only through
  // their display texts, so that the pass itself changes no row.
  const CellSet& cells = set;
  CellValues values(cells);
  CompiledFormula compiled;  // one term list, reused by every formula of the pass
  const int used = used_columns(cells);
  if (kept) kept->begin_pass(cells, used);
  std::array<RowPlan, kLastRow + 1> plans;
  // The walk below stalls on each cell while the sheet is out of the caches
  // (as it is when a key comes after a pause): asked for all at once first,
  // the cells arrive side by side.
  for (int row = 1; row <= kLastRow; ++row) {
    plans[static_cast<size_t>(row)] = plan_row(cells, kept, row, used);
    for (uint32_t columns = plans[static_cast<size_t>(row)].columns; columns != 0; columns &= columns - 1)
      __builtin_prefetch(&cells.at(row, std::countr_zero(columns)));
  }
  for (int row = 1; row <= kLastRow; ++row) {
    const RowPlan plan = plans[static_cast<size_t>(row)];
    if (row < kLastRow) ask_for_row(cells, kept, row + 1, plans[static_cast<size_t>(row + 1)]);
    uint32_t seen = 0;
    for (uint32_t columns = plan.columns; columns != 0; columns &= columns - 1) {
      const int column = std::countr_zero(columns);
      const Cell& cell = cells.at(row, column);
      if (!plan.unchanged && plainly_no_formula(cell.formula)) continue;
      seen |= column_bit(column);
      // A kept text held no error mark: the pass ended before keeping it.
      size_t count = 0;
      const FormulaTerm* terms = nullptr;
      if (kept)
        terms = plan.unchanged ? kept->find_unchanged(row, column, count) : kept->find(row, column, cell.formula, count);
      double value = 0.0;
      if (terms) {
        value = evaluate_terms(terms, count, values, reporter);
      } else {
        if (cell.formula.find(kErrorMark) != std::string::npos) {
          reporter.error_mark(row, column);
          return {true, row, column};
        }
        // Tags begin with ">"; an empty entry is no formula either. What
        // was kept of the cell is of a formula it held before.
        if (!is_formula_entry(cell.formula)) {
          if (kept) kept->forget(row, column);
          continue;
        }
        compile_formula(cell.formula, compiled);
        if (kept) kept->keep(row, column, cell.formula, compiled);
        value = evaluate_compiled(compiled, values, reporter);
      }
      // The value itself, not its decimal text read back: that is the same
      // number. Not finite, it takes the exponent-form path: "≈" and 0.
      if (store_result(set, values, row, column, value)) reporter.overflow(row, column);
    }
    if (kept && !plan.unchanged) kept->note_row(cells, row, seen);
    if (row % 3 == 0) reporter.progress_dot();
  }
  return {};
}
