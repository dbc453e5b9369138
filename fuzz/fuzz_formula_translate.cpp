// The spreadsheet formula of any formula the check accepts, computed here
// with the spreadsheet's own rules (precedence, SUM passing over texts, N,
// IF), must give exactly the evaluator's value: the same operations in the
// same order. The sheet holds numbers, texts that show numbers and texts
// that show none, blanks and formula results.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/workbook/formula_translate.h"
#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "fuzz_check.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

// Drops the reports of negative roots, since this target compares values alone.
struct Silent : EvalReporter {
  void root_of_negative(double, int, int) override {}
};

// The kind of a cell follows from (r * 3 + c) % 7, so all kinds mix within each row. Numbers run
// from -20.25 to 29.25 in steps that are exact in binary and fit two decimals, so the display
// loses nothing: row 50, column 5 gives 415 % 50 - 20 = -5, hence "-5.25".
std::unique_ptr<CellSet> sheet() {
  // An octal escape ends after three digits, so the second text is the byte \263 followed by a 7.
  static const char* const kTexts[] = {"Summe      ", "\2637 kg      ", "x12        ", "-----------", "A-3.5      "};
  auto cells = std::make_unique<CellSet>();
  for (int c = 1; c <= 7; ++c) cells->columns[c] = {11, 2, 3 + 11 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      Cell& cell = cells->at(r, c);
      int kind = (r * 3 + c) % 7;
      std::string number = std::to_string((r * 7 + c * 13) % 50 - 20) + ".25";
      if (kind == 0) {
        cell = {std::string(11, ' '), kTextTag};
      } else if (kind == 1) {
        cell = {kTexts[(r + c) % std::size(kTexts)], kTextTag};
      } else if (kind == 2) {
        cell = {format_number(number, 2, 11, "").display, "#1#"};  // a formula's result
      } else {
        cell = {format_number(number, 2, 11, "").display, kValueTag};
      }
    }
  return cells;
}

// The spreadsheet formulas the translator writes, computed as a spreadsheet
// does. Nothing for an error (text in arithmetic) or a form it never writes.
class Spreadsheet {
 public:
  // Keeps a view and a reference, no copies: the text and the sheet must outlive the object.
  Spreadsheet(std::string_view text, const CellSet& cells) : s_(text), cells_(cells) {}

  // The whole text must be used up; anything left behind a complete expression counts as a form
  // the translator never writes.
  std::optional<double> value() {
    auto v = comparison();
    if (!v || i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  struct CellRef {
    int row, column;
  };

  // Moves i_ only over text that matched, so i_ never passes the end and substr cannot throw.
  bool take(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }

  std::optional<double> comparison() {
    auto a = additive();
    if (!a) return a;
    // Two-character operators come first: with ">" tried before ">=", the "=" would be left over
    // and the right side would fail. One comparison is taken at most.
    for (std::string_view op : {"<>", ">=", "<=", ">", "<", "="})
      if (take(op)) {
        auto b = additive();
        if (!b) return b;
        bool holds = op == "<>" ? *a != *b : op == ">=" ? *a >= *b : op == "<=" ? *a <= *b
                   : op == ">"  ? *a > *b  : op == "<"  ? *a < *b  : *a == *b;
        return holds ? 1.0 : 0.0;
      }
    return a;
  }

  // Folds operators of one level from the left, with next reading the tighter level: 8-3-2 gives
  // 3, and 2^3^2 gives 64, not 512.
  template <typename Next>
  std::optional<double> left_to_right(Next next, std::string_view ops) {
    auto r = (this->*next)();
    while (r && i_ < s_.size() && ops.find(s_[i_]) != std::string_view::npos) {
      char op = s_[i_++];
      auto v = (this->*next)();
      if (!v) return v;
      r = op == '+' ? *r + *v : op == '-' ? *r - *v : op == '*' ? *r * *v : op == '/' ? *r / *v : std::pow(*r, *v);
    }
    return r;
  }
  std::optional<double> additive() { return left_to_right(&Spreadsheet::multiplicative, "+-"); }
  std::optional<double> multiplicative() { return left_to_right(&Spreadsheet::power, "*/"); }
  // The operands are unary, so a minus sign binds tighter than the power, as in spreadsheets: -2^2
  // is 4.
  std::optional<double> power() { return left_to_right(&Spreadsheet::unary, "^"); }

  std::optional<double> unary() {
    if (take("-")) {
      auto v = unary();
      return v ? std::optional<double>(-*v) : v;
    }
    return primary();
  }

  std::optional<CellRef> cell_ref() {
    size_t start = i_;
    if (i_ >= s_.size() || s_[i_] < 'A' || s_[i_] > 'Z') return std::nullopt;
    int column = s_[i_++] - 'A' + 1;
    int row = 0;
    while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') row = row * 10 + (s_[i_++] - '0');
    // Letters without a valid row are no reference; i_ goes back so that the caller sees the text
    // untouched.
    if (row < 1 || row > kLastRow) {
      i_ = start;
      return std::nullopt;
    }
    return CellRef{row, column};
  }

  // What the workbook holds there: a number, or a text (blank or not).
  bool holds_number(CellRef r) const { return cells_.at(r.row, r.column).formula != kTextTag; }
  double number_at(CellRef r) const { return cell_value(cells_.at(r.row, r.column)); }

  // Longer openings are tried before their own beginnings: "IF(ISNUMBER(" before "IF(",
  // "SQRT(MAX(0," before "SQRT(". Once an opening is taken there is no way back, and a failure
  // inside it makes the whole value empty.
  std::optional<double> primary() {
    if (take("ROUND(")) return std::nullopt;  // only the outer one, which the caller takes off
    if (take("SUM(")) {
      auto from = cell_ref();
      if (!from || !take(":")) return std::nullopt;
      auto to = cell_ref();
      if (!to || !take(")")) return std::nullopt;
      double sum = 0.0;
      for (int r = from->row; r <= to->row; ++r)
        for (int c = from->column; c <= to->column; ++c)
          if (holds_number({r, c})) sum += number_at({r, c});
      return sum;
    }
    if (take("N(")) {
      auto ref = cell_ref();
      if (!ref || !take(")")) return std::nullopt;
      return holds_number(*ref) ? number_at(*ref) : 0.0;
    }
    if (take("IF(ISNUMBER(")) {
      auto ref = cell_ref();
      if (!ref || !take("),")) return std::nullopt;
      auto same = cell_ref();
      // Both references must name the same cell, or the test would guard a different one than it
      // returns.
      if (!same || same->row != ref->row || same->column != ref->column || !take(",")) return std::nullopt;
      auto otherwise = comparison();
      if (!otherwise || !take(")")) return std::nullopt;
      return holds_number(*ref) ? number_at(*ref) : *otherwise;
    }
    if (take("IF(")) {
      auto condition = comparison();
      if (!condition || !take(",")) return std::nullopt;
      auto yes = comparison();
      if (!yes || !take(",")) return std::nullopt;
      auto no = comparison();
      if (!no || !take(")")) return std::nullopt;
      // Both branches have been computed by now, because reading them is what moves i_; an error
      // in the branch not chosen therefore still gives nothing.
      return *condition != 0.0 ? yes : no;
    }
    if (take("SQRT(MAX(0,")) {
      auto v = comparison();
      if (!v || !take("))")) return std::nullopt;
      // A negative value gives 0 here, whereas the plain SQRT below gives a NaN, which no finite
      // result of the evaluator equals.
      return std::sqrt(std::max(0.0, *v));
    }
    if (take("SQRT(")) {
      auto v = comparison();
      if (!v || !take(")")) return std::nullopt;
      return std::sqrt(*v);
    }
    if (take("(")) {
      auto v = comparison();
      if (!v || !take(")")) return std::nullopt;
      return v;
    }
    if (auto ref = cell_ref()) {
      if (!holds_number(*ref)) return std::nullopt;  // a text in arithmetic is an error
      return number_at(*ref);
    }
    // Takes digits and points only; a sign is left to unary.
    size_t start = i_;
    while (i_ < s_.size() && ((s_[i_] >= '0' && s_[i_] <= '9') || s_[i_] == '.')) ++i_;
    if (i_ == start) return std::nullopt;
    return read_number(s_.substr(start, i_ - start));
  }

  std::string_view s_;
  size_t i_ = 0;
  const CellSet& cells_;
};

constexpr int kRow = 50;
constexpr int kColumn = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<CellSet> cells = sheet();
  std::string formula(reinterpret_cast<const char*>(data), size);
  CellSet& set = *cells;
  // The sheet is static and shared by all runs, so the cell is put back at the end; otherwise one
  // input's formula would change the next input's result.
  const Cell kept = set.at(kRow, kColumn);
  set.at(kRow, kColumn) = {" ..........", formula};
  auto translated = translate_formula(set, kRow, kColumn);
  bool accepted = !formula.empty() && formula[0] != '>' && check_formula(formula, set).fault == 0;
  FUZZ_CHECK(translated.has_value() == accepted);
  if (translated) {
    for (CellPosition a : translated->read_later) {
      // Later means the formula's own cell or one behind it, row by row: (50,4) and (51,1)
      // qualify, (50,3) does not.
      FUZZ_CHECK(a.row > kRow || (a.row == kRow && a.column >= kColumn));
      FUZZ_CHECK(set.at(a.row, a.column).formula[0] != '>');
    }
    const std::string& f = translated->formula;
    const std::string tail = ",2)";
    FUZZ_CHECK(f.starts_with("ROUND(") && f.ends_with(tail));
    Silent silent;
    // Without a condition the formula gets a leading "+", so that its first term follows an
    // operator like the others.
    double ours = formula[0] == '[' ? evaluate_conditional(formula, set, silent) : evaluate("+" + formula, set, silent);
    if (std::isfinite(ours)) {
      // Takes off "ROUND(" (6 characters) and the tail (3): "ROUND(A1+2,2)" has 13, which leaves
      // the 4 of "A1+2". The unrounded values are compared, so rounding cannot hide a difference.
      std::optional<double> theirs = Spreadsheet(std::string_view(f).substr(6, f.size() - 6 - tail.size()), set).value();
      FUZZ_CHECK(theirs.has_value());
      // The same operations in the same order: the same bits, but for the sign of a zero.
      FUZZ_CHECK(*theirs == ours);
    }
  }
  set.at(kRow, kColumn) = kept;
  return 0;
}
