/*
 * Each call reads its text anew and takes cell values through its own short-lived CellValues, so
 * display texts changed between calls are seen and no forget() is needed.
 */
#include "engine/formula/evaluate.h"

#include "engine/formula/cell_values.h"
#include "engine/formula/formula_scanner.h"
#include "engine/formula/formula_terms.h"

double evaluate(std::string_view expression, const CellSet& cells, EvalReporter& reporter) {
  CompiledFormula formula;
  compile_expression(expression, formula);
  CellValues values(cells);
  return evaluate_compiled(formula, values, reporter);
}

double evaluate_conditional(std::string_view f, const CellSet& cells, EvalReporter& reporter) {
  CompiledFormula formula;
  compile_conditional(f, formula);
  CellValues values(cells);
  return evaluate_compiled(formula, values, reporter);
}

double reference_value(std::string_view reference, const CellSet& cells) {
  // The body reader starts at the row number, so "(3,2)" is passed on as "3,2)".
  if (!reference.empty() && reference[0] == '(') reference.remove_prefix(1);
  ReferencePlace p = read_reference_body(reference);
  CellValues values(cells);
  return values.value(p.row, p.column);
}
