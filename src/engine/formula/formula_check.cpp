#include "engine/formula/formula_check.h"

#include <cstdint>

namespace {

constexpr size_t npos = std::string_view::npos;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_one_of(char c, std::string_view set) { return set.find(c) != npos; }

bool is_used_column(const CellSet& cells, long column) { return column >= 1 && column <= used_columns(cells); }

// A check result: a fault at a 0-based index, or the index where the term
// check goes on.
struct Step {
  int fault = 0;  // 1-based, 0 for none
  size_t next = 0;
};

Step fault_at(size_t index) { return {static_cast<int>(index) + 1, 0}; }
Step go_on(size_t index) { return {0, index}; }

// A row of a range: a whole number 1 to 99 of at most two digits.
bool is_range_row(const DigitRun& d) { return d.length() >= 1 && d.length() <= 2 && d.value >= 1; }

// "(" r1 "," c1 op r2 "," c2 ")": the body of a bracket term too long for a
// single reference.
Step range_term(std::string_view w, const TermText& t, const CellSet& cells) {
  size_t p = t.body;
  // Only the very first term of the working copy may be a range.
  if (p > 1) return fault_at(p);
  RangeRuns runs = range_runs_at(w, p);
  const DigitRun &r1 = runs.r1, &c1 = runs.c1, &r2 = runs.r2, &c2 = runs.c2;
  if (!is_range_row(r1)) return fault_at(p);
  if (runs.comma1 != ',') return fault_at(r1.end);
  if (!is_used_column(cells, c1.value)) return fault_at(r1.end + 1);
  if (!is_formula_operator(runs.op)) return fault_at(r1.end + 2);
  if (!is_range_row(r2)) return fault_at(c1.end + 1);
  if (runs.comma2 != ',') return fault_at(r2.end);
  if (!is_used_column(cells, c2.value)) return fault_at(r2.end + 1);
  bool row_piece = r1.value == r2.value && c1.value < c2.value;
  bool column_piece = c1.value == c2.value && r1.value < r2.value;
  if (!row_piece && !column_piece) return fault_at(p);
  // Anything between c2 and the ")" would be read by nobody: refuse it.
  if (c2.end != t.close) return fault_at(c2.end);
  return go_on(t.close + 1);
}

// "(" or "(√": a reference, a root reference or a range.
Step bracket_term(std::string_view w, const TermText& t, const CellSet& cells) {
  size_t p = t.body;
  if (!t.closed()) return fault_at(p + 2);  // as a term that is too short
  if (t.is_range()) return range_term(w, t, cells);
  std::string_view inside = t.body_text(w);
  size_t n = inside.size();
  if (n < 3) return fault_at(p + 2);
  size_t comma = inside.find(',');
  if (comma == npos || comma == 0) return fault_at(p);
  for (size_t k = 0; k < n; ++k)
    if (!is_digit(inside[k]) && inside[k] != ',') return fault_at(p + k);
  DigitPair reference = digit_pair_at(w, p);
  if (reference.row.value < 1 || reference.row.value > kLastRow) return fault_at(p);
  long column = reference.column.value;
  if (column > kMaxUsedColumns || !is_used_column(cells, column)) return fault_at(p + 2);
  return go_on(t.close + 1);
}

// "#" number "#" or "#√" number "#"; the "√" is checked as the number's
// first character.
Step constant_term(std::string_view w, const TermText& t) {
  size_t q = t.begin + 1;
  if (!t.closed() || t.close - q > 10) return fault_at(q);
  size_t close = t.close;
  size_t n = close - q;
  if (n == 1) return is_digit(w[q]) ? go_on(close + 1) : fault_at(q);
  // With n == 0 the first character is the closing "#" itself.
  bool point = false;
  char first = w[q];
  if (first == ',' || first == '.') {
    point = true;
  } else if (first != kRootSign && first != '-' && !is_digit(first)) {
    return fault_at(q);
  }
  for (size_t k = q + 1; k < close; ++k) {
    char c = w[k];
    if (is_digit(c)) continue;
    if ((c == ',' || c == '.') && !point) {
      point = true;
      continue;
    }
    return fault_at(k);
  }
  return go_on(close + 1);
}

FormulaCheck term_check(std::string_view w, const CellSet& cells) {
  size_t i = 0;
  bool expect_term = true;
  while (i < w.size()) {
    if (!expect_term) {
      if (!is_formula_operator(w[i])) return {static_cast<int>(i) + 1, true};
      ++i;
      expect_term = true;
      continue;
    }
    Step step;
    if (w[i] == '(') {
      step = bracket_term(w, scan_term(w, i), cells);
    } else if (w[i] == '#') {
      step = constant_term(w, scan_term(w, i));
    } else {
      step = fault_at(i);
    }
    if (step.fault != 0) return {step.fault, false};
    i = step.next;
    expect_term = false;
  }
  return {};
}

}  // namespace

std::string decimal_comma_step(std::string_view formula) {
  std::string out(formula);
  size_t open = out.find('#');
  while (open != npos) {
    size_t close = out.find('#', open + 1);
    if (close == npos) break;
    size_t comma = out.find(',', open + 1);
    if (comma < close) out[comma] = '.';
    open = out.find('#', close + 1);
  }
  return out;
}

bool comparison_check(std::string& w) {
  if (w.empty() || w[0] != '[') return false;
  size_t len = w.size();
  auto at = [&](size_t k) { return k < len ? w[k] : '\0'; };

  ConditionalText c = scan_conditional(w);
  if (c.close_a == len || !is_one_of(at(c.close_a - 1), ")#")) return false;
  // One or two comparison characters and the "[" right after them.
  if (c.open_b == len || read_comparison(c.comparison(w)) == Comparison::none) return false;
  if (!is_one_of(at(c.open_b + 1), "(#")) return false;
  if (c.close_b == len || !is_one_of(at(c.close_b - 1), ")#") || !is_one_of(at(c.close_b + 1), "(#")) return false;
  // At most one ";", behind the second "]".
  size_t semicolon = w.find(';');
  if (semicolon != c.semicolon || (c.has_else() && w.find(';', semicolon + 1) != npos)) return false;
  // The characters that must follow each bracket, counted behind it.
  if (len - (c.close_a + 1) < 9 || len - (c.open_b + 1) < 7 || len - (c.close_b + 1) < 3) return false;

  size_t cmp_length = c.open_b - c.close_a - 1;
  if (c.has_else()) w[semicolon] = '+';
  w[c.close_a] = '+';
  w[c.close_b] = '+';
  w.erase(c.close_a + 1, cmp_length + 1);
  w.erase(0, 1);
  return true;
}

FormulaCheck check_formula(std::string_view formula, const CellSet& cells) {
  std::string w = decimal_comma_step(formula);
  if (w.empty()) return {1, false};
  bool conditional = w[0] == '[';
  if (conditional) comparison_check(w);
  FormulaCheck result = term_check(w, cells);
  if (is_formula_operator(w.back())) result.fault = static_cast<int>(w.size());
  if (conditional && result.fault != 0) result.fault = 1;
  return result;
}

std::string dotted_display(std::string_view old_display, int width) {
  if (width <= 0) return {};
  char lead = !old_display.empty() && static_cast<uint8_t>(old_display[0]) >= 179 ? old_display[0] : ' ';
  return std::string(1, lead) + std::string(static_cast<size_t>(width - 1), '.');
}
