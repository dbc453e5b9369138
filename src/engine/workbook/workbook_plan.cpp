#include "engine/workbook/workbook_plan.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "engine/formula/cell_values.h"
#include "engine/formula/evaluate.h"
#include "engine/formula/formula_terms.h"
#include "engine/formula/recalculate.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string without_trailing_blanks(const std::string& text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

struct Unheard : EvalReporter {
  void root_of_negative(double, int, int) override {}
};

// What evaluating the sheet's formulas needs, made once for the whole
// plan: the display texts do not change while it is made.
struct Evaluation {
  explicit Evaluation(const CellSet& cells) : values(cells) {}
  CellValues values;
  CompiledFormula compiled;
  Unheard unheard;
};

// A cell a formula divides by reads 0 for the spreadsheet as well: a
// number 0, a blank cell, a text, a calculated formula whose result is 0 —
// but not a formula not calculated yet, whose dots read 0 here only.
bool reads_zero(const CellSet& cells, CellValues& values, int row, int column) {
  if (values.value(row, column) != 0.0) return false;
  if (row < 1 || row > kLastRow || column < 1 || column > kLastColumn) return true;
  const std::string& display = cells.at(row, column).display;
  return !is_formula_entry(cells.at(row, column).formula) || display.empty() || display.back() != '.';
}

// Whether a division of the formula has a divisor that reads 0: a
// spreadsheet then shows its own word for it rather than a number.
bool divides_by_zero(const CellSet& cells, const CompiledFormula& formula, CellValues& values) {
  for (const FormulaTerm& t : formula.terms) {
    if (t.op != '/') continue;
    switch (t.kind) {
      case FormulaTerm::Kind::constant:
        if (t.value == 0.0) return true;
        break;
      case FormulaTerm::Kind::reference:
        if (reads_zero(cells, values, t.row, t.column)) return true;
        break;
      case FormulaTerm::Kind::range:
        // Every cell of the piece after its first divides.
        for (int i = t.first + 1; i <= t.last; ++i)
          if (t.column_piece ? reads_zero(cells, values, i, t.column) : reads_zero(cells, values, t.row, i)) return true;
        break;
      case FormulaTerm::Kind::nothing: break;
    }
  }
  return false;
}

// What the spreadsheet shows for a formula where the sheet cannot show its
// result: the formula stays, with the spreadsheet's result or error value,
// and a note says what it shows there. Nothing for a result the cell shows.
std::optional<WorkbookCell> unshowable_result(const CellSet& cells, CellPosition at, TranslatedFormula& translated,
                                              Evaluation& ev, std::vector<WorkbookNote>& notes) {
  const Cell& cell = cells.at(at.row, at.column);
  const bool overflow_shown = !cell.display.empty() && cell.display[0] == kOverflowMark;
  // Without "≈" only a division by zero can make a result the spreadsheet
  // does not show as a number.
  if (!overflow_shown && cell.formula.find('/') == std::string::npos) return std::nullopt;
  compile_formula(cell.formula, ev.compiled);
  const bool by_zero = divides_by_zero(cells, ev.compiled, ev.values);
  if (!overflow_shown && !by_zero) return std::nullopt;
  const double result = evaluate_compiled(ev.compiled, ev.values, ev.unheard);
  WorkbookCell out{at, WorkbookCell::Kind::formula, translated.formula, 0.0};
  std::string shows;
  if (!std::isfinite(result)) {
    out.error_value = by_zero ? "#DIV/0!" : "#NUM!";
    shows = out.error_value;
  } else if (overflow_shown) {
    const double scale = std::pow(10.0, cells.columns[at.column].decimals);
    out.value = std::round(result * scale) / scale;
    shows = decimal_text(out.value);
  } else {
    return std::nullopt;
  }
  notes.push_back({WorkbookNote::Kind::does_not_fit, at, {}, std::move(shows)});
  return out;
}

WorkbookCell formula_cell(const CellSet& cells, CellPosition at, Evaluation& ev, std::vector<WorkbookNote>& notes) {
  const Cell& cell = cells.at(at.row, at.column);
  if (cell.formula.find(kErrorMark) != std::string::npos) {
    notes.push_back({WorkbookNote::Kind::error_mark, at, {}, {}});
    return {at, WorkbookCell::Kind::error, cp437_to_utf8(cell.formula), 0.0};
  }
  const double shown = cell_value(cell);
  std::optional<TranslatedFormula> translated = translate_formula(cells, at.row, at.column);
  if (!translated) {
    notes.push_back({WorkbookNote::Kind::not_translated, at, {}, {}});
    return {at, WorkbookCell::Kind::number, {}, shown};
  }
  std::optional<WorkbookCell> unshowable = unshowable_result(cells, at, *translated, ev, notes);
  if (!translated->read_later.empty())
    notes.push_back({WorkbookNote::Kind::reads_later, at, std::move(translated->read_later), {}});
  if (unshowable) return std::move(*unshowable);
  return {at, WorkbookCell::Kind::formula, std::move(translated->formula), shown};
}

// An overflowed number has ≈ where its box line stood, so it gets no border.
WorkbookCell::LeftLine left_line(const std::string& display) {
  if (display.empty()) return WorkbookCell::LeftLine::none;
  if (display[0] == kSingleBar) return WorkbookCell::LeftLine::single;
  if (display[0] == kDoubleBar) return WorkbookCell::LeftLine::double_line;
  return WorkbookCell::LeftLine::none;
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(const std::string& s, size_t count) {
  // Each round takes a lead byte with its continuation bytes, so the cut never splits a character.
  size_t i = 0;
  for (size_t n = 0; i < s.size() && n < count; ++n)
    do ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) >> 6) == 0x2);
  return s.substr(0, i);
}

std::string folded(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
  return s;
}

}  // namespace

WorksheetPlan plan_worksheet(const CellSet& cells, std::string name) {
  WorksheetPlan plan;
  plan.name = std::move(name);
  const int used = used_columns(cells);
  for (int c = 1; c <= used; ++c) plan.columns.push_back(cells.columns[c]);
  auto ev = std::make_unique<Evaluation>(cells);
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Cell& cell = cells.at(r, c);
      if (is_formula_entry(cell.formula) || cell.formula == kValueTag) {
        WorkbookCell out = cell.formula == kValueTag ? WorkbookCell{{r, c}, WorkbookCell::Kind::number, {}, cell_value(cell)}
                                                     : formula_cell(cells, {r, c}, *ev, plan.notes);
        out.left_line = left_line(cell.display);
        if (is_formula_entry(cell.formula)) out.entry = cp437_to_utf8(cell.formula);
        plan.cells.push_back(std::move(out));
      } else if (std::string text = without_trailing_blanks(cell.display); !text.empty()) {
        plan.cells.push_back({{r, c}, WorkbookCell::Kind::text, cp437_to_utf8(text), 0.0});
      }
    }
  return plan;
}

std::vector<std::string> worksheet_names(const std::vector<std::string>& stems) {
  std::vector<std::string> names;
  for (const std::string& stem : stems) {
    // A stem that is no UTF-8 comes from a name the program wrote in code page 437.
    std::string base = is_utf8(stem) ? stem : cp437_to_utf8(stem);
    for (char& ch : base)
      if (std::string_view("[]:*?/\\").find(ch) != std::string_view::npos) ch = '_';
    // The cut comes before the apostrophe test because it can bring a new character to the end.
    base = first_characters(base, 31);
    if (base.empty()) base = "Sheet";
    // No name begins or ends with an apostrophe.
    if (base.front() == '\'') base.front() = '_';
    if (base.back() == '\'') base.back() = '_';
    std::string name = base;
    // Each try starts from base again, so suffixes do not pile up: after "Data", the stem "data"
    // becomes "data (2)".
    for (int n = 2; std::any_of(names.begin(), names.end(), [&](const std::string& s) { return folded(s) == folded(name); });
         ++n) {
      std::string suffix = " (" + decimal_text(n) + ")";
      // " (2)" takes 4 characters and leaves 27 of base, keeping the whole within 31.
      name = first_characters(base, 31 - suffix.size()) + suffix;
    }
    names.push_back(name);
  }
  return names;
}
