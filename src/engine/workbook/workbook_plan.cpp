#include "engine/workbook/workbook_plan.h"

#include <algorithm>

#include "engine/formula/evaluate.h"
#include "engine/formula/recalculate.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string without_trailing_blanks(const std::string& text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

WorkbookCell formula_cell(const CellSet& cells, CellPosition at, std::vector<WorkbookNote>& notes) {
  const Cell& cell = cells.at(at.row, at.column);
  if (cell.formula.find(kErrorMark) != std::string::npos) {
    notes.push_back({WorkbookNote::Kind::error_mark, at, {}});
    return {at, WorkbookCell::Kind::error, cp437_to_utf8(cell.formula), 0.0};
  }
  const double shown = cell_value(cell);
  // What a cell showing "≈" and its last digits holds is those digits, not
  // the formula's result.
  if (!cell.display.empty() && cell.display[0] == kOverflowMark) {
    notes.push_back({WorkbookNote::Kind::does_not_fit, at, {}});
    return {at, WorkbookCell::Kind::number, {}, shown};
  }
  std::optional<TranslatedFormula> translated = translate_formula(cells, at.row, at.column);
  if (!translated) {
    notes.push_back({WorkbookNote::Kind::not_translated, at, {}});
    return {at, WorkbookCell::Kind::number, {}, shown};
  }
  if (!translated->read_later.empty())
    notes.push_back({WorkbookNote::Kind::reads_later, at, std::move(translated->read_later)});
  return {at, WorkbookCell::Kind::formula, std::move(translated->formula), shown};
}

WorkbookCell::LeftLine left_line(const std::string& display) {
  if (display.empty()) return WorkbookCell::LeftLine::none;
  if (display[0] == kSingleBar) return WorkbookCell::LeftLine::single;
  if (display[0] == kDoubleBar) return WorkbookCell::LeftLine::double_line;
  return WorkbookCell::LeftLine::none;
}

// A stem that is no UTF-8 comes from a name the program wrote in code page 437.
bool is_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// The first `count` characters of a UTF-8 text.
std::string first_characters(const std::string& s, size_t count) {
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
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Cell& cell = cells.at(r, c);
      if (is_formula_entry(cell.formula) || cell.formula == kValueTag) {
        WorkbookCell out = cell.formula == kValueTag ? WorkbookCell{{r, c}, WorkbookCell::Kind::number, {}, cell_value(cell)}
                                                     : formula_cell(cells, {r, c}, plan.notes);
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
    std::string base = is_utf8(stem) ? stem : cp437_to_utf8(stem);
    for (char& ch : base)
      if (std::string_view("[]:*?/\\").find(ch) != std::string_view::npos) ch = '_';
    base = first_characters(base, 31);
    if (base.empty()) base = "Sheet";
    // No name begins or ends with an apostrophe.
    if (base.front() == '\'') base.front() = '_';
    if (base.back() == '\'') base.back() = '_';
    std::string name = base;
    for (int n = 2; std::any_of(names.begin(), names.end(), [&](const std::string& s) { return folded(s) == folded(name); });
         ++n) {
      std::string suffix = " (" + decimal_text(n) + ")";
      name = first_characters(base, 31 - suffix.size()) + suffix;
    }
    names.push_back(name);
  }
  return names;
}
