// The check of a typed formula on any text, against a sheet of seven used
// columns as after New. A formula the check accepts is stored and later
// evaluated: it goes through the evaluator here as well, which must read it
// term by term as the check did.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "platform/number_text.h"
#include "fuzz_check.h"
#include "engine/sheet/cell_format.h"

namespace {

struct Silent : EvalReporter {
  void root_of_negative(double, int row, int column) override {
    FUZZ_CHECK(row >= 1 && row <= kLastRow && column >= 1 && column <= kLastColumn);
  }
};

std::unique_ptr<CellSet> seven_columns() {
  auto cells = std::make_unique<CellSet>();
  for (int c = 1; c <= 7; ++c) cells->columns[c] = {11, 2, 3 + 11 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      Cell& cell = cells->at(r, c);
      if ((r + c) % 3 == 0) {
        cell = {std::string(11, ' '), kTextTag};
      } else {
        std::string number = std::to_string((r * 7 + c * 13) % 50 - 20);
        cell = {format_number(number, 2, 11, "").display, kValueTag};
      }
    }
  return cells;
}

void check_decimal_comma_step(std::string_view formula) {
  std::string stepped = decimal_comma_step(formula);
  FUZZ_CHECK(stepped.size() == formula.size());
  for (size_t i = 0; i < formula.size(); ++i)
    FUZZ_CHECK(stepped[i] == formula[i] || (formula[i] == ',' && stepped[i] == '.'));
}

void check_comparison(std::string_view formula) {
  std::string w(formula);
  bool shaped = comparison_check(w);
  if (!shaped) {
    FUZZ_CHECK(w == formula);
    return;
  }
  // "[" and "]" "]" go and the comparison with them; ";" becomes "+".
  FUZZ_CHECK(!formula.empty() && formula[0] == '[');
  FUZZ_CHECK(w.size() + 3 <= formula.size() && w.size() + 4 >= formula.size());
  FUZZ_CHECK(w.find(';') == std::string::npos);
}

double plain_value(std::string_view expression, const CellSet& cells) {
  Silent silent;
  return evaluate("+" + std::string(expression), cells, silent);
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

double apply(char op, double r, double v) {
  switch (op) {
    case '+': return r + v;
    case '-': return r - v;
    case '*': return r * v;
    case '/': return r / v;
    default: return std::pow(r, v);
  }
}

// An accepted formula without a condition is computed strictly from left to
// right: each prefix of its terms, followed by an operator and the next term,
// gives the operator applied to the prefix and the term alone (an infinity or
// a NaN ends the computation where it arises).
void check_left_to_right(std::string_view formula, const CellSet& cells) {
  size_t end = 0;
  double prefix = 0.0;
  char op = '+';
  while (end < formula.size()) {
    size_t start = end;
    size_t close = formula[start] == '(' ? formula.find(')', start) : formula.find('#', start + 1);
    FUZZ_CHECK(close != std::string_view::npos);
    end = close + 1;
    double term = plain_value(formula.substr(start, end - start), cells);
    double whole = plain_value(formula.substr(0, end), cells);
    // A term alone is computed as 0 plus the term, which loses the sign of a
    // zero ("#-0#"): either zero may then be the one the formula divides by.
    if (!std::isfinite(prefix)) FUZZ_CHECK(same(whole, prefix));
    else FUZZ_CHECK(same(whole, apply(op, prefix, term)) || (term == 0 && same(whole, apply(op, prefix, -term))));
    prefix = whole;
    if (end < formula.size()) {
      op = formula[end];
      FUZZ_CHECK(is_formula_operator(op));
      ++end;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<CellSet> cells = seven_columns();
  std::string_view typed(reinterpret_cast<const char*>(data), size);

  check_decimal_comma_step(typed);
  check_comparison(typed);
  check_comparison(decimal_comma_step(typed));

  // As the formula entry does it: the decimal-comma step, then the check.
  std::string formula = decimal_comma_step(typed);
  FormulaCheck check = check_formula(formula, *cells);
  FUZZ_CHECK(check.fault >= 0);
  if (formula.empty()) FUZZ_CHECK(check.fault == 1);
  if (check.beep) FUZZ_CHECK(check.fault > 0);
  if (!formula.empty() && formula[0] == '[') FUZZ_CHECK(check.fault == 0 || check.fault == 1);
  if (!formula.empty() && is_formula_operator(formula.back())) FUZZ_CHECK(check.fault != 0);
  if (check.fault != 0) return 0;

  // Accepted: evaluated as the recalculation does it.
  Silent silent;
  double value = formula[0] == '[' ? evaluate_conditional(formula, *cells, silent)
                                   : evaluate("+" + formula, *cells, silent);
  std::string shown = decimal_text(value);
  FUZZ_CHECK(shown.empty() == !std::isfinite(value));
  FormattedCell cell = format_number(std::isfinite(value) ? shown : "1" + std::string(18, '0'), 2, 11, "");
  FUZZ_CHECK(cell.display.size() == 11);
  FUZZ_CHECK(dotted_display(cell.display, 11).size() == 11);
  if (formula[0] != '[') check_left_to_right(formula, *cells);
  return 0;
}
