#pragma once
// The formula check as it was first written, with readers of its own: the
// oracle the differential tests hold the check on the shared scanner to.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/formula_check.h"
#include "sheet/worksheet.h"

namespace oracle {


inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

inline bool is_used_column(const CellSet& cells, long column) { return column >= 1 && column <= used_columns(cells); }

// The digits from i on. The value stops growing far beyond any row or column
// number, so that a long run of digits cannot overflow.
struct Digits {
  size_t end;  // index of the first character that is not a digit
  long value;
  size_t count(size_t start) const { return end - start; }
};

inline Digits digits_at(std::string_view w, size_t i) {
  long value = 0;
  while (i < w.size() && is_digit(w[i])) {
    value = std::min(value * 10 + (w[i] - '0'), 100000L);
    ++i;
  }
  return {i, value};
}

// A check result: a fault at a 0-based index, or the index where the term
// check goes on.
struct Step {
  int fault = 0;  // 1-based, 0 for none
  size_t next = 0;
};

inline Step fault_at(size_t index) { return {static_cast<int>(index) + 1, 0}; }
inline Step go_on(size_t index) { return {0, index}; }

// A row of a range: a whole number 1 to 99 of at most two digits.
inline bool is_range_row(const Digits& d, size_t start) { return d.count(start) >= 1 && d.count(start) <= 2 && d.value >= 1; }

// "(" r1 "," c1 op r2 "," c2 ")" with p the index after "(" and close the
// index of the first ")" after it.
inline Step range_term(std::string_view w, size_t p, size_t close, const CellSet& cells) {
  // Only the very first term of the working copy may be a range.
  if (p > 1) return fault_at(p);
  Digits r1 = digits_at(w, p);
  if (!is_range_row(r1, p)) return fault_at(p);
  size_t comma1 = r1.end;
  if (w[comma1] != ',') return fault_at(comma1);
  Digits c1 = digits_at(w, comma1 + 1);
  if (!is_used_column(cells, c1.value)) return fault_at(comma1 + 1);
  size_t op = c1.end;
  if (!is_formula_operator(w[op])) return fault_at(comma1 + 2);
  Digits r2 = digits_at(w, op + 1);
  if (!is_range_row(r2, op + 1)) return fault_at(op + 1);
  size_t comma2 = r2.end;
  if (w[comma2] != ',') return fault_at(comma2);
  Digits c2 = digits_at(w, comma2 + 1);
  if (!is_used_column(cells, c2.value)) return fault_at(comma2 + 1);
  bool row_piece = r1.value == r2.value && c1.value < c2.value;
  bool column_piece = c1.value == c2.value && r1.value < r2.value;
  if (!row_piece && !column_piece) return fault_at(p);
  // Anything between c2 and the ")" would be read by nobody: refuse it.
  if (c2.end != close) return fault_at(c2.end);
  return go_on(close + 1);
}

// "(" or "(√" at i: a reference, a root reference or a range.
inline Step bracket_term(std::string_view w, size_t i, const CellSet& cells) {
  size_t p = i + 1;
  if (p < w.size() && w[p] == kRootSign) ++p;
  size_t close = w.find(')', p);
  if (close == std::string_view::npos) return fault_at(p + 2);  // as a term that is too short
  size_t n = close - p;
  if (n > 5) return range_term(w, p, close, cells);
  if (n < 3) return fault_at(p + 2);
  std::string_view inside = w.substr(p, n);
  size_t comma = inside.find(',');
  if (comma == std::string_view::npos || comma == 0) return fault_at(p);
  for (size_t k = 0; k < n; ++k)
    if (!is_digit(inside[k]) && inside[k] != ',') return fault_at(p + k);
  Digits row = digits_at(w, p);
  if (row.value < 1 || row.value > kLastRow) return fault_at(p);
  Digits column = digits_at(w, p + comma + 1);
  if (column.value > kMaxUsedColumns || !is_used_column(cells, column.value)) return fault_at(p + 2);
  return go_on(close + 1);
}

// "#" number "#" or "#√" number "#" at i.
inline Step constant_term(std::string_view w, size_t i) {
  size_t q = i + 1;
  size_t close = w.find('#', q);
  if (close == std::string_view::npos || close - q > 10) return fault_at(q);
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

inline FormulaCheck term_check(std::string_view w, const CellSet& cells) {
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
      step = bracket_term(w, i, cells);
    } else if (w[i] == '#') {
      step = constant_term(w, i);
    } else {
      step = fault_at(i);
    }
    if (step.fault != 0) return {step.fault, false};
    i = step.next;
    expect_term = false;
  }
  return {};
}

inline bool is_comparison(std::string_view c) {
  static constexpr std::string_view kComparisons[] = {">", "<", "=", "><", "<>", ">=", "=>", "<=", "=<"};
  return std::find(std::begin(kComparisons), std::end(kComparisons), c) != std::end(kComparisons);
}


inline bool comparison_check(std::string& w) {
  if (w.empty() || w[0] != '[') return false;
  size_t len = w.size();
  auto at = [&](size_t k) { return k < len ? w[k] : '\0'; };

  size_t close_a = w.find(']');
  if (close_a == std::string_view::npos || !is_one_of(at(close_a - 1), ")#")) return false;
  size_t cmp_length = 0;
  if (is_comparison(w.substr(close_a + 1, 1)) && at(close_a + 2) == '[') {
    cmp_length = 1;
  } else if (close_a + 2 < len && is_comparison(w.substr(close_a + 1, 2)) && at(close_a + 3) == '[') {
    cmp_length = 2;
  } else {
    return false;
  }
  size_t open_b = close_a + 1 + cmp_length;
  if (!is_one_of(at(open_b + 1), "(#")) return false;
  size_t close_b = w.find(']', open_b + 1);
  if (close_b == std::string_view::npos || !is_one_of(at(close_b - 1), ")#") || !is_one_of(at(close_b + 1), "(#")) return false;
  size_t semicolon = w.find(';');
  if (semicolon != std::string_view::npos && (semicolon < close_b || w.find(';', semicolon + 1) != std::string_view::npos)) return false;
  // The characters that must follow each bracket, counted behind it.
  if (len - (close_a + 1) < 9 || len - (open_b + 1) < 7 || len - (close_b + 1) < 3) return false;

  if (semicolon != std::string_view::npos) w[semicolon] = '+';
  w[close_a] = '+';
  w[close_b] = '+';
  w.erase(close_a + 1, cmp_length + 1);
  w.erase(0, 1);
  return true;
}

inline FormulaCheck check_formula(std::string_view formula, const CellSet& cells) {
  std::string w = decimal_comma_step(formula);
  if (w.empty()) return {1, false};
  bool conditional = w[0] == '[';
  if (conditional) comparison_check(w);
  FormulaCheck result = term_check(w, cells);
  if (is_formula_operator(w.back())) result.fault = static_cast<int>(w.size());
  if (conditional && result.fault != 0) result.fault = 1;
  return result;
}

}  // namespace oracle
