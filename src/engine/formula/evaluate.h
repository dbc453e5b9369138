#pragma once
// The evaluator: reads a formula text from left to right, term by term, and
// folds each term into one running result. There is no precedence. It reads
// the other cells' values from their display texts and is safe on any text:
// what it cannot read counts as 0, a cell outside the grid reads 0.
// (formula_terms.h reads a formula once and evaluates it from its
// terms; these functions do both for one text.)
#include <string>
#include <string_view>

#include "engine/formula/eval_reporter.h"
#include "engine/sheet/worksheet.h"

// The expression with one operator character in front ("+" for a formula's
// own text). A division by zero, an overflow or an invalid power ends the
// evaluation with a value that is not finite.
double evaluate(std::string_view expression, const CellSet& cells, EvalReporter& reporter);

// "[" A "]" cmp "[" B "]" C, optionally ";" D.
double evaluate_conditional(std::string_view formula, const CellSet& cells, EvalReporter& reporter);

// The value of the cell that "(" row "," column ")" names; the numbers are
// rounded to whole ones.
double reference_value(std::string_view reference, const CellSet& cells);
