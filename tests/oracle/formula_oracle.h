#pragma once
// The evaluator as it was first written: it works on the formula text itself,
// term by term, and reads every referenced cell's display text afresh with a
// number reader that copies the digits into a string. Kept as the oracle the
// differential tests and the fuzz targets hold the engine's evaluator to.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/formula/evaluate.h"
#include "engine/formula/recalculate.h"
#include "engine/sheet/cell_format.h"
#include "platform/number_text.h"
#include "engine/sheet/worksheet.h"

namespace oracle {

inline constexpr char kRootSign = '\xFB';

inline bool is_formula_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

inline double read_number(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number.push_back('-');
    ++i;
  }
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number.push_back(c);
  }
  if (!digits) return 0.0;
  if (number.back() == '.') number.pop_back();
  // from_chars wants a digit before the point.
  size_t sign = number[0] == '-' ? 1 : 0;
  if (number[sign] == '.') number.insert(sign, 1, '0');
  double value = 0.0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  // Beyond any double a number is infinite (it shows as too long), below
  // the smallest it is zero.
  if (ec == std::errc::result_out_of_range) {
    bool huge = number.find_first_not_of("-0") < number.find('.');
    value = huge ? HUGE_VAL : 0.0;
    if (sign == 1) value = -value;
  }
  return value;
}

inline double cell_value(const Cell& cell) {
  return cell.display.size() > 1 ? read_number(std::string_view(cell.display).substr(1)) : 0.0;
}


inline constexpr size_t npos = std::string_view::npos;

struct Place {
  int row;
  int column;
};

inline bool in_grid(Place p) { return p.row >= 1 && p.row <= kLastRow && p.column >= 1 && p.column <= kLastColumn; }
inline double value_at(const CellSet& cells, Place p) { return in_grid(p) ? oracle::cell_value(cells.at(p.row, p.column)) : 0.0; }
inline bool is_text_at(const CellSet& cells, Place p) { return in_grid(p) && cells.at(p.row, p.column).formula == kTextTag; }

// A row or column number as read, rounded; a far-off one is held just outside
// the grid, where every cell reads 0, so that it converts safely.
inline int grid_number(double v, int last) { return static_cast<int>(std::clamp(std::round(v), -1.0, last + 1.0)); }

// How many characters read_number takes from the start of s.
inline size_t number_length(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') continue;
    if (s[i] == '.' && !point) {
      point = true;
      continue;
    }
    break;
  }
  return i;
}

// The text after "(": the row, and the column after the first ",".
inline Place read_reference(std::string_view inside) {
  size_t comma = inside.find(',');
  int column = comma == npos ? 0 : grid_number(read_number(inside.substr(comma + 1)), kLastColumn);
  return {grid_number(read_number(inside), kLastRow), column};
}

inline double apply(char op, double r, double v) {
  switch (op) {
    case '+': return r + v;
    case '-': return r - v;
    case '*': return r * v;
    case '/': return r / v;
    case '^': return std::pow(r, v);
    default: return r;  // not an operator: the term is ignored
  }
}

struct RangeTerm {
  double r1, c1;
  char op;
  double r2, c2;
};

// r1 "," c1 op r2 "," c2, the text between "(" and ")".
inline std::optional<RangeTerm> read_range(std::string_view s) {
  size_t i = 0;
  auto number = [&] {
    size_t n = number_length(s.substr(i));
    double v = read_number(s.substr(i, n));
    i += n;
    return std::round(v);
  };
  auto take = [&](char c) {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
  };
  RangeTerm t{};
  t.r1 = number();
  if (!take(',')) return std::nullopt;
  t.c1 = number();
  if (i >= s.size() || !is_formula_operator(s[i])) return std::nullopt;
  t.op = s[i++];
  t.r2 = number();
  if (!take(',')) return std::nullopt;
  t.c2 = number();
  return t;
}

// The indices lo..hi of a piece over a line of cells 1..last. Cells outside
// read 0 and are no texts, and a run of such cells has the effect of two of
// them, so the run is cut to at most two and the loop stays short.
inline bool piece_bounds(double lo, double hi, int last, int& first, int& end) {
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

inline double apply_range(double r, const RangeTerm& t, const CellSet& cells) {
  bool column_piece = t.r1 != t.r2;
  int fixed = column_piece ? grid_number(t.c1, kLastColumn) : grid_number(t.r1, kLastRow);
  int first = 0, end = 0;
  bool any = column_piece ? piece_bounds(t.r1, t.r2, kLastRow, first, end)
                          : piece_bounds(t.c1, t.c2, kLastColumn, first, end);
  if (!any) return r;
  auto place = [&](int i) { return column_piece ? Place{i, fixed} : Place{fixed, i}; };
  // Texts at the start of the piece (headings) are left out.
  while (first <= end && is_text_at(cells, place(first))) ++first;
  if (first > end) return r;
  double v = value_at(cells, place(first));
  r = t.op == '+' ? r + v : v;
  for (int i = first + 1; i <= end && std::isfinite(r); ++i) r = apply(t.op, r, value_at(cells, place(i)));
  return r;
}

inline double evaluate_term_list(std::string_view t, const CellSet& cells, EvalReporter& reporter) {
  double r = 0.0;
  while (t.size() >= 4) {
    char op = t[0];
    bool root = t[2] == kRootSign;
    if (t[1] == '#') {
      double v = read_number(t.substr(root ? 3 : 2));
      if (root) v = std::sqrt(v);
      size_t close = t.find('#', 2);
      t = close == npos ? std::string_view() : t.substr(close + 1);
      r = apply(op, r, v);
    } else {
      std::string_view term = t.substr(root ? 3 : 2);  // behind "(" or "(√"
      size_t close = term.find(')');
      std::string_view inside = term.substr(0, close);
      t = close == npos ? std::string_view() : term.substr(close + 1);
      // The ")" stands at position close + 3 of the text without its "√";
      // beyond position 8 the term is a range.
      if (close == npos || close + 3 <= 8) {
        Place p = read_reference(inside);
        double v = value_at(cells, p);
        if (root && v < 0) {
          reporter.root_of_negative(v, p.row, p.column);
          v = 0.0;
        } else if (root) {
          v = std::sqrt(v);
        }
        r = apply(op, r, v);
      } else if (auto range = read_range(inside)) {
        r = apply_range(r, *range, cells);
      }
    }
    // A division by zero, an overflow or an invalid power ends it here.
    if (!std::isfinite(r)) return r;
  }
  return r;
}

inline double evaluate_plus(std::string_view expression, const CellSet& cells, EvalReporter& reporter) {
  std::string t = "+";
  t += expression;
  return evaluate_term_list(t, cells, reporter);
}

inline bool comparison_holds(std::string_view cmp, double a, double b) {
  struct Comparison {
    std::string_view text;
    bool (*holds)(double, double);
  };
  static constexpr Comparison kComparisons[] = {
      {">", [](double a, double b) { return a > b; }},    {"<", [](double a, double b) { return a < b; }},
      {"=", [](double a, double b) { return a == b; }},   {"><", [](double a, double b) { return a != b; }},
      {"<>", [](double a, double b) { return a != b; }},  {">=", [](double a, double b) { return a >= b; }},
      {"=>", [](double a, double b) { return a >= b; }},  {"<=", [](double a, double b) { return a <= b; }},
      {"=<", [](double a, double b) { return a <= b; }},
  };
  for (const Comparison& c : kComparisons)
    if (c.text == cmp) return c.holds(a, b);
  return false;
}


inline double evaluate(std::string_view expression, const CellSet& cells, EvalReporter& reporter) {
  return evaluate_term_list(expression, cells, reporter);
}

inline double evaluate_conditional(std::string_view f, const CellSet& cells, EvalReporter& reporter) {
  size_t size = f.size();
  size_t start = !f.empty() && f[0] == '[' ? 1 : 0;
  // A missing bracket makes the pieces behind it empty, and an empty piece is 0.
  size_t close_a = std::min(f.find(']', start), size);
  size_t open_b = std::min(f.find('[', close_a), size);
  size_t close_b = std::min(f.find(']', open_b), size);
  size_t semicolon = f.find(';', close_b);
  auto piece = [&](size_t from, size_t to) {
    from = std::min(from, size);
    to = std::clamp(to, from, size);
    return f.substr(from, to - from);
  };
  double a = evaluate_plus(piece(start, close_a), cells, reporter);
  if (!std::isfinite(a)) return a;
  double b = evaluate_plus(piece(open_b + 1, close_b), cells, reporter);
  if (!std::isfinite(b)) return b;
  if (comparison_holds(piece(close_a + 1, open_b), a, b))
    return evaluate_plus(piece(close_b + 1, semicolon), cells, reporter);
  if (semicolon != npos) return evaluate_plus(piece(semicolon + 1, size), cells, reporter);
  return 0.0;
}

inline double reference_value(std::string_view reference, const CellSet& cells) {
  if (!reference.empty() && reference[0] == '(') reference.remove_prefix(1);
  return value_at(cells, read_reference(reference));
}

// The pass in reading order, every formula evaluated from its text.
inline RecalcResult recalculate_cells(CellSet& cells, RecalcReporter& reporter) {
  int used = used_columns(cells);
  for (int row = 1; row <= kLastRow; ++row) {
    for (int column = 1; column <= used; ++column) {
      Cell& cell = cells.at(row, column);
      if (cell.formula.find("FEHLER") != std::string::npos) {
        reporter.error_mark(row, column);
        return {true, row, column};
      }
      if (cell.formula.empty() || cell.formula[0] == '>') continue;
      double value = cell.formula[0] == '[' ? oracle::evaluate_conditional(cell.formula, cells, reporter)
                                            : oracle::evaluate("+" + cell.formula, cells, reporter);
      const Column& col = cells.columns[column];
      std::string number = std::isfinite(value) ? decimal_text(value) : "1" + std::string(18, '0');
      FormattedCell f = format_number(number, col.decimals, col.width, cell.display);
      cell.display = std::move(f.display);
      if (f.overflow) reporter.overflow(row, column);
    }
    if (row % 3 == 0) reporter.progress_dot();
  }
  return {};
}

}  // namespace oracle
