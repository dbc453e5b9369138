#include "engine/workbook/formula_translate.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <string_view>

#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

// This reads the formula text the way the evaluator does, on its own; once
// the formula language has one shared scanner, this file should walk its
// terms instead.

namespace {

constexpr size_t npos = std::string_view::npos;

// The spreadsheet's own precedence: its formulas need brackets where ours
// go on from left to right over a weaker operator.
constexpr int kAtom = 4;
int precedence(char op) {
  if (op == '^') return 3;
  if (op == '*' || op == '/') return 2;
  return 1;
}

struct Expression {
  std::string text;
  int precedence = kAtom;
};

// (left) op right, with brackets only where the spreadsheet needs them. A
// chain of powers is bracketed too: readers differ in how they group it.
Expression combine(const Expression& left, char op, const Expression& right) {
  int p = precedence(op);
  bool bracket = left.precedence < p || (op == '^' && left.precedence == p);
  std::string text = bracket ? "(" + left.text + ")" : left.text;
  return {text + op + right.text, p};
}

Expression number_atom(double value) {
  std::string digits = decimal_text(value);
  return {digits[0] == '-' ? "(" + digits + ")" : digits};
}

int whole_number(std::string_view digits) { return static_cast<int>(std::round(read_number(digits))); }

struct Comparison {
  std::string_view ours;
  std::string_view spreadsheet;
};
constexpr Comparison kComparisons[] = {
    {">", ">"}, {"<", "<"}, {"=", "="}, {"><", "<>"}, {"<>", "<>"}, {">=", ">="}, {"=>", ">="}, {"<=", "<="}, {"=<", "<="},
};

class Translator {
 public:
  Translator(const CellSet& cells, CellAddress self) : cells_(cells), self_(self) {}

  std::optional<std::string> formula(std::string_view f) {
    if (f[0] != '[') return expression(f);
    // "[" A "]" cmp "[" B "]" C, optionally ";" D, cut as the evaluator cuts it.
    size_t close_a = f.find(']');
    size_t open_b = f.find('[', close_a);
    size_t close_b = f.find(']', open_b);
    size_t semicolon = f.find(';', close_b);
    std::string_view cmp = f.substr(close_a + 1, open_b - close_a - 1);
    auto known = std::find_if(std::begin(kComparisons), std::end(kComparisons),
                              [&](const Comparison& c) { return c.ours == cmp; });
    auto a = expression(f.substr(1, close_a - 1));
    auto b = expression(f.substr(open_b + 1, close_b - open_b - 1));
    auto c = expression(f.substr(close_b + 1, semicolon == npos ? npos : semicolon - close_b - 1));
    auto d = semicolon == npos ? std::optional<std::string>("0") : expression(f.substr(semicolon + 1));
    if (!a || !b || !c || !d || known == std::end(kComparisons)) return std::nullopt;
    return "IF(" + *a + std::string(known->spreadsheet) + *b + "," + *c + "," + *d + ")";
  }

  std::vector<CellAddress> read_later;

 private:
  // An expression without the operator in front of its first term.
  std::optional<std::string> expression(std::string_view e) {
    Expression result;
    size_t i = 0;
    bool first = true;
    while (i < e.size()) {
      char op = '+';
      if (!first) op = e[i++];
      if (i + 1 >= e.size()) return std::nullopt;
      bool root = e[i + 1] == kRootSign;
      size_t start = i + 1 + (root ? 1 : 0);
      Expression term;
      if (e[i] == '#') {
        size_t close = e.find('#', i + 1);
        if (close == npos) return std::nullopt;
        double value = read_number(e.substr(start, close - start));
        term = root ? Expression{"SQRT(" + decimal_text(value) + ")"} : number_atom(value);
        i = close + 1;
      } else {
        size_t close = e.find(')', start);
        if (close == npos) return std::nullopt;
        std::string_view inside = e.substr(start, close - start);
        i = close + 1;
        if (inside.size() > 5) {
          // The range term stands first, with its own operator.
          if (!first || root) return std::nullopt;
          auto piece = range(inside);
          if (!piece) return std::nullopt;
          result = *piece;
          first = false;
          continue;
        }
        size_t comma = inside.find(',');
        std::string value = cell(whole_number(inside), whole_number(inside.substr(comma + 1)));
        term = {root ? "SQRT(MAX(0," + value + "))" : value};
      }
      // The running result starts at 0, and 0 + v is v.
      result = first ? term : combine(result, op, term);
      first = false;
    }
    if (first) return std::nullopt;  // no term at all
    return result.text;
  }

  // r1 "," c1 op r2 "," c2: texts at the start of the piece are left out,
  // every cell after the first one left counts with its value.
  std::optional<Expression> range(std::string_view inside) {
    size_t comma1 = inside.find(',');
    size_t op_at = inside.find_first_of("+-*/^", comma1);
    size_t comma2 = inside.find(',', op_at);
    if (comma1 == npos || op_at == npos || comma2 == npos) return std::nullopt;
    int r1 = whole_number(inside.substr(0, comma1));
    int c1 = whole_number(inside.substr(comma1 + 1, op_at - comma1 - 1));
    char op = inside[op_at];
    int r2 = whole_number(inside.substr(op_at + 1, comma2 - op_at - 1));
    int c2 = whole_number(inside.substr(comma2 + 1));
    bool column_piece = r1 != r2;
    int from = column_piece ? r1 : c1;
    int to = column_piece ? r2 : c2;
    auto place = [&](int k) { return column_piece ? CellAddress{k, c1} : CellAddress{r1, k}; };
    auto is_text = [&](int k) { return cells_.at(place(k).row, place(k).column).formula == kTextTag; };

    for (int k = from; k <= to; ++k) note_read(place(k));
    int first = from;
    while (first <= to && is_text(first)) ++first;
    if (first > to) return Expression{"0"};  // all texts: the term adds nothing to 0

    // SUM passes over texts as the range passes over its leading ones, and
    // a later text adds its value, 0 for all but texts that show a number.
    bool later_text_counts = false;
    for (int k = first + 1; k <= to; ++k)
      later_text_counts |= is_text(k) && cell_value(cells_.at(place(k).row, place(k).column)) != 0.0;
    if (op == '+' && !later_text_counts)
      return Expression{"SUM(" + spreadsheet_cell_name(place(from).row, place(from).column) + ":" +
                        spreadsheet_cell_name(place(to).row, place(to).column) + ")"};
    Expression chain{cell(place(first).row, place(first).column)};
    for (int k = first + 1; k <= to; ++k) chain = combine(chain, op, {cell(place(k).row, place(k).column)});
    return chain;
  }

  // The value a cell shows. A text shows the number its text shows from its
  // second character on: 0 for nearly all; kept while the cell holds no
  // number, so that a number typed over it later counts.
  std::string cell(int row, int column) {
    note_read({row, column});
    const std::string name = spreadsheet_cell_name(row, column);
    const Cell& c = cells_.at(row, column);
    if (c.formula != kTextTag) return name;
    double shown = cell_value(c);
    if (shown == 0.0) return "N(" + name + ")";
    return "IF(ISNUMBER(" + name + ")," + name + "," + decimal_text(shown) + ")";
  }

  void note_read(CellAddress a) {
    const std::string& entry = cells_.at(a.row, a.column).formula;
    bool formula = !entry.empty() && entry[0] != '>';
    bool later = a.row > self_.row || (a.row == self_.row && a.column >= self_.column);
    if (formula && later && !noted_[a.row][a.column]) {
      noted_[a.row][a.column] = true;
      read_later.push_back(a);
    }
  }

  const CellSet& cells_;
  CellAddress self_;
  std::array<std::bitset<kLastColumn + 1>, kLastRow + 1> noted_{};
};

}  // namespace

std::optional<TranslatedFormula> translate_formula(const CellSet& cells, int row, int column) {
  const std::string& f = cells.at(row, column).formula;
  if (f.empty() || f[0] == '>' || check_formula(f, cells).fault != 0) return std::nullopt;
  Translator translator(cells, {row, column});
  std::optional<std::string> body = translator.formula(f);
  if (!body) return std::nullopt;
  int decimals = cells.columns[column].decimals;
  return TranslatedFormula{"ROUND(" + *body + "," + decimal_text(decimals) + ")", std::move(translator.read_later)};
}

std::string spreadsheet_cell_name(int row, int column) {
  std::string letters;
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + decimal_text(row);
}
