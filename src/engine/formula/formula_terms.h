#pragma once
// A formula read once into its terms, then evaluated from them: each term
// with the operator that applies it, the constants already as numbers, the
// references as grid places, the ranges as the pieces of cells they cover.
// Reading follows the evaluation's rules for any text (what does not read
// as a term counts as nothing), so that the result is the one that reading
// the text term by term gives.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/formula/cell_values.h"
#include "engine/formula/eval_reporter.h"
#include "engine/formula/formula_scanner.h"

// The fields in the order that packs them into 32 bytes.
struct FormulaTerm {
  enum class Kind : uint8_t { constant, reference, range, nothing };
  double value = 0.0;  // a constant as written, its root taken when evaluated: the export writes it
  int row = 0;         // a reference; a range's first cell
  int column = 0;
  // A range: the cells first .. last along its row (or its column), the
  // other coordinate fixed in row (or column).
  int first = 0;
  int last = 0;
  Kind kind = Kind::nothing;
  char op = '+';  // in front of the term; a range carries its own
  bool root = false;
  bool column_piece = false;
};

// Terms [first, first + count) of the formula's term list.
struct TermSpan {
  uint32_t first = 0;
  uint32_t count = 0;
};

struct CompiledFormula {
  std::vector<FormulaTerm> terms;  // kept from formula to formula: no allocation once grown
  bool conditional = false;
  TermSpan a;  // the expression of a plain formula; the first of a conditional
  TermSpan b, c, d;
  Comparison comparison = Comparison::none;
  bool has_else = false;
};

// A formula entry: a conditional when it begins with "[", otherwise an
// expression with "+" in front.
void compile_formula(std::string_view formula, CompiledFormula& out);
// The text as it stands: an expression that begins with its operator.
void compile_expression(std::string_view expression, CompiledFormula& out);
// "[" A "]" cmp "[" B "]" C [";" D].
void compile_conditional(std::string_view formula, CompiledFormula& out);

// A division by zero, an overflow or an invalid power ends the evaluation
// with a value that is not finite.
double evaluate_terms(const FormulaTerm* terms, size_t count, CellValues& values, EvalReporter& reporter);
double evaluate_compiled(const CompiledFormula& formula, CellValues& values, EvalReporter& reporter);
