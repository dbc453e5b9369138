#include "engine/formula/formula_terms.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/number_text.h"

namespace {

using Kind = FormulaTerm::Kind;

// The indices lo..hi of a piece over a line of cells 1..last. Cells outside
// read 0 and are no texts, and a run of such cells has the effect of two of
// them, so the run is cut to at most two and the loop stays short.
bool piece_bounds(double lo, double hi, int last, int& first, int& end) {
  if (lo > hi) return false;
  double outside = std::min(hi - lo + 1, 2.0);
  if (hi < 1) {
    hi = 0;
    lo = 1 - outside;
  } else if (lo > last) {
    lo = last + 1;
    hi = last + outside;
  } else {
    lo = std::max(lo, -1.0);
    hi = std::min(hi, last + 2.0);
  }
  first = static_cast<int>(lo);
  end = static_cast<int>(hi);
  return true;
}

// Terms are written where they stand in the list: built aside and copied,
// their small fields would cost a stall each.
void read_range(const RangeText& t, FormulaTerm& term) {
  term.op = t.op;
  term.column_piece = t.r1 != t.r2;
  bool any = term.column_piece ? piece_bounds(t.r1, t.r2, kLastRow, term.first, term.last)
                               : piece_bounds(t.c1, t.c2, kLastColumn, term.first, term.last);
  if (!any) return;  // no cells: nothing
  term.kind = Kind::range;
  if (term.column_piece) {
    term.column = grid_number(t.c1, kLastColumn);
  } else {
    term.row = grid_number(t.r1, kLastRow);
  }
}

void read_term(std::string_view text, const TermText& t, char op, FormulaTerm& term) {
  term.op = op;
  term.root = t.root;
  std::string_view body = t.body_text(text);
  if (t.constant) {
    term.kind = Kind::constant;
    term.value = read_number(body);
  } else if (!t.is_range()) {
    term.kind = Kind::reference;
    ReferencePlace p = read_reference_body(body);
    term.row = p.row;
    term.column = p.column;
  } else if (auto range = read_range_body(body)) {
    read_range(*range, term);
  }
}

// The operator in front of the text: each term is its operator, its opening
// character and what follows; fewer than four characters end the expression.
TermSpan add_expression(char op, std::string_view body, std::vector<FormulaTerm>& terms) {
  TermSpan span{static_cast<uint32_t>(terms.size()), 0};
  while (body.size() >= 3) {
    FormulaTerm& term = terms.emplace_back();
    size_t end = 0;
    if (std::optional<PlainReference> plain = scan_plain_reference(body, 0)) {
      term.op = op;
      term.kind = Kind::reference;
      term.row = plain->place.row;
      term.column = plain->place.column;
      end = plain->end;
    } else {
      TermText t = scan_term(body, 0);
      read_term(body, t, op, term);
      end = t.end(body);
    }
    std::string_view rest = body.substr(end);
    if (rest.size() < 4) break;
    op = rest[0];
    body = rest.substr(1);
  }
  span.count = static_cast<uint32_t>(terms.size()) - span.first;
  return span;
}

double apply(char op, double r, double v) {
  switch (op) {
    case '+': return r + v;
    case '-': return r - v;
    case '*': return r * v;
    case '/': return r / v;
    case '^': return std::pow(r, v);
    default: return r;  // not an operator: the term is ignored
  }
}

double apply_range(double r, const FormulaTerm& t, CellValues& values) {
  int row = t.column_piece ? t.first : t.row;
  int column = t.column_piece ? t.column : t.first;
  int remaining = t.last - t.first + 1;
  // Texts at the start of the piece (headings) are left out.
  while (remaining > 0 && values.is_text(row, column)) {
    (t.column_piece ? row : column) += 1;
    --remaining;
  }
  if (remaining <= 0) return r;
  // The piece lies within the frame around the grid (piece_bounds).
  const size_t step = t.column_piece ? CellValues::kNextRow : CellValues::kNextColumn;
  size_t place = CellValues::place(row, column);
  const size_t end = place + static_cast<size_t>(remaining) * step;
  double v = values.value_at(place);
  if (t.op == '+') {
    // A sum needs no look at each step: every cell value is finite, and an
    // infinity that a sum reaches stays what it is, to the end or not.
    r = r + v;
    for (place += step; place != end; place += step) r = r + values.value_at(place);
  } else {
    r = v;
    for (place += step; place != end && std::isfinite(r); place += step) r = apply(t.op, r, values.value_at(place));
  }
  return r;
}

double evaluate_span(const CompiledFormula& f, TermSpan span, CellValues& values, EvalReporter& reporter) {
  return evaluate_terms(f.terms.data() + span.first, span.count, values, reporter);
}

// Empty again, keeping the storage of its term list.
void start_over(CompiledFormula& out) {
  std::vector<FormulaTerm> terms = std::move(out.terms);
  terms.clear();
  out = CompiledFormula{};
  out.terms = std::move(terms);
}

}  // namespace

void compile_expression(std::string_view expression, CompiledFormula& out) {
  start_over(out);
  if (!expression.empty()) out.a = add_expression(expression[0], expression.substr(1), out.terms);
}

void compile_conditional(std::string_view f, CompiledFormula& out) {
  start_over(out);
  ConditionalText c = scan_conditional(f);
  out.conditional = true;
  out.a = add_expression('+', c.a(f), out.terms);
  out.b = add_expression('+', c.b(f), out.terms);
  out.c = add_expression('+', c.c(f), out.terms);
  out.has_else = c.has_else();
  if (out.has_else) out.d = add_expression('+', c.d(f), out.terms);
  out.comparison = read_comparison(c.comparison(f));
}

void compile_formula(std::string_view formula, CompiledFormula& out) {
  if (!formula.empty() && formula[0] == '[') return compile_conditional(formula, out);
  start_over(out);
  out.a = add_expression('+', formula, out.terms);
}

double evaluate_terms(const FormulaTerm* terms, size_t count, CellValues& values, EvalReporter& reporter) {
  double r = 0.0;
  for (const FormulaTerm* end = terms + count; terms != end; ++terms) {
    const FormulaTerm& t = *terms;
    switch (t.kind) {
      case Kind::constant:
        r = apply(t.op, r, t.root ? std::sqrt(t.value) : t.value);
        break;
      case Kind::reference: {
        double v = values.value(t.row, t.column);
        if (t.root && v < 0) {
          reporter.root_of_negative(v, t.row, t.column);
          v = 0.0;
        } else if (t.root) {
          v = std::sqrt(v);
        }
        r = apply(t.op, r, v);
        break;
      }
      case Kind::range:
        r = apply_range(r, t, values);
        break;
      case Kind::nothing:
        break;
    }
    // A division by zero, an overflow or an invalid power ends it here.
    if (!std::isfinite(r)) return r;
  }
  return r;
}

double evaluate_compiled(const CompiledFormula& f, CellValues& values, EvalReporter& reporter) {
  double a = evaluate_span(f, f.a, values, reporter);
  if (!f.conditional || !std::isfinite(a)) return a;
  double b = evaluate_span(f, f.b, values, reporter);
  if (!std::isfinite(b)) return b;
  if (comparison_holds(f.comparison, a, b)) return evaluate_span(f, f.c, values, reporter);
  if (f.has_else) return evaluate_span(f, f.d, values, reporter);
  return 0.0;
}
