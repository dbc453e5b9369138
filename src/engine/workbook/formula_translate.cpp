#include "engine/workbook/formula_translate.h"

#include <array>
#include <bitset>
#include <string_view>

#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "engine/formula/formula_terms.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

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

std::string_view spreadsheet_comparison(Comparison c) {
  switch (c) {
    case Comparison::greater: return ">";
    case Comparison::less: return "<";
    case Comparison::equal: return "=";
    case Comparison::unequal: return "<>";
    case Comparison::greater_or_equal: return ">=";
    case Comparison::less_or_equal: return "<=";
    case Comparison::none: return {};
  }
  return {};
}

class Translator {
 public:
  Translator(const CellSet& cells, CellPosition self) : cells_(cells), self_(self) {}

  std::optional<std::string> formula(const CompiledFormula& f) {
    if (!f.conditional) return expression(f, f.a);
    auto a = expression(f, f.a);
    auto b = expression(f, f.b);
    auto c = expression(f, f.c);
    auto d = f.has_else ? expression(f, f.d) : std::optional<std::string>("0");
    std::string_view cmp = spreadsheet_comparison(f.comparison);
    if (!a || !b || !c || !d || cmp.empty()) return std::nullopt;
    return "IF(" + *a + std::string(cmp) + *b + "," + *c + "," + *d + ")";
  }

  std::vector<CellPosition> read_later;

 private:
  std::optional<std::string> expression(const CompiledFormula& f, TermSpan span) {
    if (span.count == 0) return std::nullopt;
    Expression result;
    for (uint32_t k = span.first; k < span.first + span.count; ++k) {
      const FormulaTerm& t = f.terms[k];
      bool first = k == span.first;
      Expression term;
      switch (t.kind) {
        case FormulaTerm::Kind::constant:
          term = t.root ? Expression{"SQRT(" + decimal_text(t.value) + ")"} : number_atom(t.value);
          break;
        case FormulaTerm::Kind::reference: {
          std::string value = cell(t.row, t.column);
          term = {t.root ? "SQRT(MAX(0," + value + "))" : value};
          break;
        }
        case FormulaTerm::Kind::range:
        case FormulaTerm::Kind::nothing:
          // The range term stands first, with its own operator; a range
          // without cells (its only "nothing" in a checked formula) adds
          // nothing to 0.
          if (!first || t.root) return std::nullopt;
          result = t.kind == FormulaTerm::Kind::range ? range(t) : Expression{"0"};
          continue;
      }
      // The running result starts at 0, and 0 + v is v.
      result = first ? term : combine(result, t.op, term);
    }
    return result.text;
  }

  // Texts at the start of the piece are left out, every cell after the
  // first one left counts with its value.
  Expression range(const FormulaTerm& t) {
    auto place = [&](int k) { return t.column_piece ? CellPosition{k, t.column} : CellPosition{t.row, k}; };
    auto is_text = [&](int k) { return cells_.at(place(k).row, place(k).column).formula == kTextTag; };

    for (int k = t.first; k <= t.last; ++k) note_read(place(k));
    int first = t.first;
    while (first <= t.last && is_text(first)) ++first;
    if (first > t.last) return Expression{"0"};  // all texts: the term adds nothing to 0

    // SUM passes over texts as the range passes over its leading ones, and
    // a later text adds its value, 0 for all but texts that show a number.
    bool later_text_counts = false;
    for (int k = first + 1; k <= t.last; ++k)
      later_text_counts |= is_text(k) && cell_value(cells_.at(place(k).row, place(k).column)) != 0.0;
    if (t.op == '+' && !later_text_counts)
      return Expression{"SUM(" + spreadsheet_cell_name(place(t.first).row, place(t.first).column) + ":" +
                        spreadsheet_cell_name(place(t.last).row, place(t.last).column) + ")"};
    Expression chain{cell(place(first).row, place(first).column)};
    for (int k = first + 1; k <= t.last; ++k) chain = combine(chain, t.op, {cell(place(k).row, place(k).column)});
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

  void note_read(CellPosition a) {
    const std::string& entry = cells_.at(a.row, a.column).formula;
    bool formula = is_formula_entry(entry);
    bool later = a.row > self_.row || (a.row == self_.row && a.column >= self_.column);
    if (formula && later && !noted_[a.row][a.column]) {
      noted_[a.row][a.column] = true;
      read_later.push_back(a);
    }
  }

  const CellSet& cells_;
  CellPosition self_;
  std::array<std::bitset<kLastColumn + 1>, kLastRow + 1> noted_{};
};

}  // namespace

std::optional<TranslatedFormula> translate_formula(const CellSet& cells, int row, int column) {
  const std::string& f = cells.at(row, column).formula;
  if (!is_formula_entry(f) || check_formula(f, cells).fault != 0) return std::nullopt;
  CompiledFormula compiled;
  compile_formula(f, compiled);
  Translator translator(cells, {row, column});
  std::optional<std::string> body = translator.formula(compiled);
  if (!body) return std::nullopt;
  int decimals = cells.columns[column].decimals;
  return TranslatedFormula{"ROUND(" + *body + "," + decimal_text(decimals) + ")", std::move(translator.read_later)};
}

std::string spreadsheet_column_name(int column) {
  std::string letters;
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

std::string spreadsheet_cell_name(int row, int column) { return spreadsheet_column_name(column) + decimal_text(row); }
