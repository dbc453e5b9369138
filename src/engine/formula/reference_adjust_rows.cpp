#include "engine/formula/reference_adjust.h"

#include <optional>

#include "engine/formula/reference_rewrite.h"

using namespace reference_rewrite;

namespace {

// ---- Rows -------------------------------------------------------------------

bool in_block(int row, int start, int span) { return within(row, start, start + span); }

// Copy and swap move only the formulas of the blocks: those that now stand
// in the target block (and, for a swap, in the source block).
bool formula_was_moved(int own_row, const RowMove& m) {
  if (m.operation == RowOperation::copy) return in_block(own_row, m.target, m.span);
  if (m.operation == RowOperation::swap)
    return in_block(own_row, m.target, m.span) || in_block(own_row, m.source, m.span);
  return true;
}

struct RowFate {
  enum class What { stays, moves, lost } what = What::stays;
  int row = 0;
};

RowFate fate_of_row(int row, int own_row, const RowMove& m) {
  using What = RowFate::What;
  switch (m.operation) {
    case RowOperation::remove:
      if (!within(row, m.first, kLastRow)) return {};
      if (row < m.first + m.count) return {What::lost};
      return {What::moves, row - m.count};
    case RowOperation::insert:
      if (!within(row, m.first, kLastRow)) return {};
      if (row + m.count > kLastRow) return {What::lost};
      return {What::moves, row + m.count};
    case RowOperation::copy:
    case RowOperation::swap: {
      // A row number outside the sheet names no cell: nothing to follow.
      if (!within(row, 1, kLastRow)) return {};
      bool came_from_source = m.operation == RowOperation::copy || in_block(own_row, m.target, m.span);
      int moved = came_from_source ? row + m.target - m.source : row - m.target + m.source;
      if (!within(moved, 1, kLastRow)) return {What::lost};
      return {What::moves, moved};
    }
  }
  return {};
}

// ---- Range terms ------------------------------------------------------------

struct RangeTerm {
  size_t open = 0;   // its "("
  size_t close = 0;  // its ")"
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  char op = '+';
};

// "(" r1 "," c1 op r2 "," c2 ")" at the start of a formula entry (or of a
// conditional's first expression: a term there must follow its rows too).
// Anything else is not read as one.
std::optional<RangeTerm> read_range_term(std::string_view e) {
  std::optional<TermText> term = leading_range(e, true);
  if (!term || term->root) return std::nullopt;
  RangeRuns runs = range_runs_at(e, term->body);
  if (!runs.plain() || runs.c2.end != term->close) return std::nullopt;
  return RangeTerm{term->begin,         term->close,         number_of(runs.r1), number_of(runs.c1),
                   number_of(runs.r2), number_of(runs.c2), runs.op};
}

}  // namespace

AdjustedFormula adjust_formula_rows(std::string_view formula, int own_row, const RowMove& move) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  if (!is_formula_entry(e) || !formula_was_moved(own_row, move)) return out;

  // A range term in front, found by the first ")", is the range term
  // adjustment's: the references behind it are this one's.
  std::optional<TermText> first = first_bracket_term(e);
  size_t from = first && first->spans_range() ? first->close : 0;
  for (std::optional<TermText> t = bracket_term_from(e, from); t; t = bracket_term_from(e, t->begin + 1)) {
    DigitPair reference = digit_pair_at(e, t->body);
    if (reference.row.empty() || !reference.comma) continue;
    if (!t->closed()) break;
    RowFate fate = fate_of_row(number_of(reference.row), own_row, move);
    if (fate.what == RowFate::What::lost) {
      e.replace(t->begin + 1, t->close - t->begin - 1, kErrorMark);
      ++out.marks;
    } else if (fate.what == RowFate::What::moves) {
      put_number(e, reference.row, fate.row);
    }
  }
  return out;
}

AdjustMarks row_adjustment(CellSet& cells, const RowMove& move) {
  return adjust_every_formula(
      cells, [&](std::string_view formula, int row, int) { return adjust_formula_rows(formula, row, move); });
}

AdjustedRangeTerm adjust_formula_range_term(std::string_view formula, const RowMove& move) {
  AdjustedRangeTerm out{std::string(formula)};
  if (move.operation != RowOperation::insert && move.operation != RowOperation::remove) return out;
  std::optional<RangeTerm> t = read_range_term(formula);
  if (!t) return out;

  const int first = move.first;
  const int n = move.count;
  const int last = first + n - 1;
  int r1 = t->r1;
  int r2 = t->r2;
  bool lost = false;
  if (move.operation == RowOperation::insert) {
    lost = r1 + n > kLastRow || r2 + n > kLastRow;
    if (r1 >= first) r1 += n;
    if (r2 >= first) r2 += n;
  } else {
    if (r1 == first && r2 == first) {
      out.formula = kTextTag;
      out.emptied = true;
      return out;
    }
    // The term keeps exactly the cells of it that survive: an end inside the
    // deleted rows moves to the nearest surviving row within the term.
    auto low_end = [&](int r) { return r < first ? r : r <= last ? first : r - n; };
    auto high_end = [&](int r) { return r < first ? r : r <= last ? first - 1 : r - n; };
    if (t->r1 <= t->r2) {
      r1 = low_end(t->r1);
      r2 = high_end(t->r2);
      lost = r1 > r2;  // every row of the term was deleted
    } else {
      // A term written from its last row to its first (only a file holds
      // one) names no cells: an end of it inside the deleted rows has
      // nothing to follow.
      auto deleted = [&](int r) { return r >= first && r <= last; };
      lost = deleted(t->r1) || deleted(t->r2);
      r1 = high_end(t->r1);
      r2 = high_end(t->r2);
    }
  }

  std::string_view prefix = formula.substr(0, t->open);
  if (lost) {
    out.formula = std::string(prefix) + "(" + kErrorMark + ")" + std::string(formula.substr(t->close + 1));
    out.marked = true;
  } else if (r1 != t->r1 || r2 != t->r2) {
    // Rebuilt even when another reference of the formula holds the error
    // mark: the term must follow its rows for when that one is corrected.
    out.formula = std::string(prefix) + "(" + std::to_string(r1) + "," + std::to_string(t->c1) + t->op +
                  std::to_string(r2) + "," + std::to_string(t->c2) + std::string(formula.substr(t->close));
  }
  return out;
}

AdjustMarks range_term_adjustment(CellSet& cells, const RowMove& move) {
  AdjustMarks marks;
  int n = used_columns(cells);
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= n; ++c) {
      Cell& cell = cells.at(r, c);
      AdjustedRangeTerm a = adjust_formula_range_term(cell.formula, move);
      if (a.emptied) cell.display.assign(cell.display.size(), ' ');
      if (a.marked) marks.push_back({AdjustMark::Kind::range_term, r, c});
      cell.formula = std::move(a.formula);
    }
  }
  return marks;
}
