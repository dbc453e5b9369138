#pragma once
// The reference adjustment as it was first written, with its own readers of
// brackets, digits and commas. Kept as the oracle the differential test holds
// the adjustment on the shared formula scanner to, byte for byte.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula/formula_scanner.h"
#include "engine/formula/recalculate.h"
#include "engine/formula/reference_adjust.h"

namespace adjust_oracle {

inline bool is_formula_operator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }


inline constexpr size_t npos = std::string::npos;
// A run of digits longer than any row or column number reads as this, so
// that no text from a file can overflow the reading.
inline constexpr int kCapped = 10000;

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool within(int v, int low, int high) { return v >= low && v <= high; }

// A run of decimal digits in a formula entry, [begin, end).
struct Digits {
  size_t begin = 0;
  size_t end = 0;
  int value = 0;
  bool empty() const { return begin == end; }
};

inline Digits digits_from(std::string_view e, size_t pos) {
  Digits d{pos, pos, 0};
  while (d.end < e.size() && is_digit(e[d.end])) {
    d.value = std::min(kCapped, d.value * 10 + (e[d.end] - '0'));
    ++d.end;
  }
  return d;
}

// The digits that end right before pos: the row in front of a comma.
inline Digits digits_before(std::string_view e, size_t pos) {
  size_t begin = std::min(pos, e.size());
  while (begin > 0 && is_digit(e[begin - 1])) --begin;
  Digits d = digits_from(e, begin);
  d.end = std::min(d.end, pos);
  return d;
}

// Writes a new number over a run of digits; returns the change in length.
inline long put_number(std::string& e, const Digits& d, int value) {
  std::string text = std::to_string(value);
  long delta = static_cast<long>(text.size()) - static_cast<long>(d.end - d.begin);
  e.replace(d.begin, d.end - d.begin, text);
  return delta;
}

inline void put_error_mark(std::string& e, const Digits& d) { e.replace(d.begin, d.end - d.begin, kErrorMark); }

// Where the range term that a formula entry begins with ends (its ")"). The
// test is by position: the first ")" stands more than 7 places after the
// "(", which no single reference reaches. A conditional may begin with a
// range term too, right behind its "["; the adjustments of range terms look
// there as well, or such a term would silently keep its old rows.
inline std::optional<size_t> leading_range_end(std::string_view e, bool also_in_conditional) {
  size_t open = npos;
  if (!e.empty() && e[0] == '(') {
    open = 0;
  } else if (also_in_conditional && e.size() > 1 && e[0] == '[' && e[1] == '(') {
    open = 1;
  }
  if (open == npos) return std::nullopt;
  size_t close = e.find(')');
  if (close == npos || close - open <= 7) return std::nullopt;
  return close;
}

struct RangeTerm {
  size_t open = 0;   // its "("
  size_t close = 0;  // its ")"
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  char op = '+';
};

// "(" r1 "," c1 op r2 "," c2 ")" at the start of a formula entry (or of a
// conditional's first expression). Anything else is not read as one.
inline std::optional<RangeTerm> read_range_term(std::string_view e) {
  std::optional<size_t> close = leading_range_end(e, true);
  if (!close) return std::nullopt;
  RangeTerm t;
  t.open = e[0] == '(' ? 0 : 1;
  t.close = *close;
  Digits r1 = digits_from(e, t.open + 1);
  if (r1.empty() || r1.end >= t.close || e[r1.end] != ',') return std::nullopt;
  Digits c1 = digits_from(e, r1.end + 1);
  if (c1.empty() || c1.end >= t.close || !is_formula_operator(e[c1.end])) return std::nullopt;
  Digits r2 = digits_from(e, c1.end + 1);
  if (r2.empty() || r2.end >= t.close || e[r2.end] != ',') return std::nullopt;
  Digits c2 = digits_from(e, r2.end + 1);
  if (c2.empty() || c2.end != t.close) return std::nullopt;
  t.r1 = r1.value;
  t.c1 = c1.value;
  t.r2 = r2.value;
  t.c2 = c2.value;
  t.op = e[c1.end];
  return t;
}

inline bool is_formula(std::string_view e) { return !e.empty() && e[0] != '>'; }

// ---- Rows -------------------------------------------------------------------

inline bool in_block(int row, int start, int span) { return within(row, start, start + span); }

// Copy and swap move only the formulas of the blocks: those that now stand
// in the target block (and, for a swap, in the source block).
inline bool formula_was_moved(int own_row, const RowMove& m) {
  if (m.operation == RowOperation::copy) return in_block(own_row, m.target, m.span);
  if (m.operation == RowOperation::swap)
    return in_block(own_row, m.target, m.span) || in_block(own_row, m.source, m.span);
  return true;
}

struct RowFate {
  enum class What { stays, moves, lost } what = What::stays;
  int row = 0;
};

inline RowFate fate_of_row(int row, int own_row, const RowMove& m) {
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


inline AdjustedFormula adjust_formula_rows(std::string_view formula, int own_row, const RowMove& move) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  if (!is_formula(e) || e.find(')') == npos || !formula_was_moved(own_row, move)) return out;

  size_t open = e.find('(');
  size_t first_close = e.find(')');
  if (open != npos && first_close > open && first_close - open > 7) open = e.find('(', first_close);
  for (; open != npos; open = e.find('(', open + 1)) {
    size_t p = open + 1;
    if (p < e.size() && e[p] == kRootSign) ++p;
    Digits row = digits_from(e, p);
    if (row.empty() || row.end >= e.size() || e[row.end] != ',') continue;
    size_t close = e.find(')', row.end);
    if (close == npos) break;
    RowFate fate = fate_of_row(row.value, own_row, move);
    if (fate.what == RowFate::What::lost) {
      e.replace(open + 1, close - open - 1, kErrorMark);
      ++out.marks;
    } else if (fate.what == RowFate::What::moves) {
      put_number(e, row, fate.row);
    }
  }
  return out;
}

inline AdjustMarks row_adjustment(CellSet& cells, const RowMove& move) {
  AdjustMarks marks;
  int n = used_columns(cells);
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= n; ++c) {
      std::string& formula = cells.at(r, c).formula;
      AdjustedFormula a = adjust_oracle::adjust_formula_rows(formula, r, move);
      for (int i = 0; i < a.marks; ++i) marks.push_back({AdjustMark::Kind::reference, r, c});
      formula = std::move(a.formula);
    }
  }
  return marks;
}

inline AdjustedRangeTerm adjust_formula_range_term(std::string_view formula, const RowMove& move) {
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

inline AdjustMarks range_term_adjustment(CellSet& cells, const RowMove& move) {
  AdjustMarks marks;
  int n = used_columns(cells);
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= n; ++c) {
      Cell& cell = cells.at(r, c);
      AdjustedRangeTerm a = adjust_oracle::adjust_formula_range_term(cell.formula, move);
      if (a.emptied) cell.display.assign(cell.display.size(), ' ');
      if (a.marked) marks.push_back({AdjustMark::Kind::range_term, r, c});
      cell.formula = std::move(a.formula);
    }
  }
  return marks;
}

// ---- Column ranges ----------------------------------------------------------

inline AdjustedFormula adjust_formula_columns(std::string_view formula, const ColumnMove& m, int used) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  // A formula that begins with a range term is not adjusted here at all.
  if (!is_formula(e) || leading_range_end(e, false)) return out;

  const int r1 = m.first_row, r2 = m.last_row, c1 = m.column;
  const int r3 = m.other_row, c3 = m.other_column, e3 = m.other_row + m.last_row - m.first_row;
  for (size_t comma = e.find(',', 1); comma != npos; comma = e.find(',', comma + 1)) {
    Digits col = digits_from(e, comma + 1);
    Digits row = digits_before(e, comma);
    if (col.empty() || row.empty()) continue;
    const int R = row.value, C = col.value;
    int new_row = R, new_col = C;
    bool lost = false;
    switch (m.operation) {
      case ColumnOperation::remove:
        if (within(R, r1, r2)) {
          if (C == c1) {
            lost = true;
          } else if (c1 < C && C <= used) {
            new_col = C - 1;
          }
        }
        break;
      case ColumnOperation::insert:
        if (within(R, r1, r2)) {
          if (C == used) {
            lost = true;  // pushed out of the last column
          } else if (c1 <= C && C < used) {
            new_col = C + 1;
          }
        }
        break;
      case ColumnOperation::swap:
        if (C == c1 && within(R, r1, r2)) {
          new_row = R - r1 + r3;
          new_col = c3;
        } else if (C == c3 && within(R, r3, e3)) {
          new_row = R - r3 + r1;
          new_col = c1;
        }
        break;
    }
    if (lost) {
      put_error_mark(e, col);
      ++out.marks;
      continue;
    }
    if (new_col != C) put_number(e, col, new_col);
    if (new_row != R) comma = static_cast<size_t>(static_cast<long>(comma) + put_number(e, row, new_row));
  }
  return out;
}

inline AdjustMarks column_adjustment(CellSet& cells, const ColumnMove& move) {
  AdjustMarks marks;
  int n = used_columns(cells);
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= n; ++c) {
      std::string& formula = cells.at(r, c).formula;
      AdjustedFormula a = adjust_oracle::adjust_formula_columns(formula, move, n);
      for (int i = 0; i < a.marks; ++i) marks.push_back({AdjustMark::Kind::reference, r, c});
      formula = std::move(a.formula);
    }
  }
  return marks;
}

// ---- Copies -----------------------------------------------------------------

inline ShiftedFormula column_copy_adjustment(std::string_view formula, int rows, int columns, int used) {
  ShiftedFormula out{std::string(formula), false};
  std::string& e = out.formula;
  if (!is_formula(e) || leading_range_end(e, false)) return out;
  for (size_t comma = e.find(','); comma != npos; comma = e.find(',', comma + 1)) {
    Digits col = digits_from(e, comma + 1);
    Digits row = digits_before(e, comma);
    if (col.empty() || row.empty()) continue;
    int new_col = col.value + columns;
    int new_row = row.value + rows;
    if (within(new_col, 1, used)) {
      put_number(e, col, new_col);
    } else {
      out.error = true;
    }
    if (within(new_row, 1, kLastRow)) {
      comma = static_cast<size_t>(static_cast<long>(comma) + put_number(e, row, new_row));
    } else {
      out.error = true;
    }
  }
  return out;
}

inline AdjustedFormula adjust_copied_formula(std::string_view formula, int rows, int columns, int used) {
  AdjustedFormula out{std::string(formula), 0};
  std::string& e = out.formula;
  if (!is_formula(e)) return out;
  size_t open = e.find('(');
  size_t first_close = e.find(')');
  bool range_first = open != npos && first_close != npos && first_close > open && first_close - open > 7;
  if (open != npos && !range_first) {
    while (open != npos) {
      size_t close = e.find(')', open);
      if (close == npos) break;
      bool root = open + 1 < e.size() && e[open + 1] == kRootSign;
      Digits row = digits_from(e, open + 1 + (root ? 1 : 0));
      Digits col;
      if (!row.empty() && row.end < close && e[row.end] == ',') col = digits_from(e, row.end + 1);
      if (row.empty() || col.empty() || col.end != close) {
        open = e.find('(', open + 1);  // not a reference: "(FEHLER)" stays as it is
        continue;
      }
      int new_row = row.value + rows;
      int new_col = col.value + columns;
      std::string group = "(";
      if (root) group += kRootSign;
      if (within(new_row, 1, kLastRow) && within(new_col, 1, used)) {
        group += std::to_string(new_row) + "," + std::to_string(new_col);
      } else {
        group += kErrorMark;
      }
      group += ")";
      e.replace(open, close - open + 1, group);
      open = e.find('(', open + group.size());
    }
  }
  out.marks = e.find(kErrorMark) != npos ? 1 : 0;
  return out;
}

inline bool cell_copy_adjustment(CellSet& cells, int target_row, int target_column, int source_row, int source_column) {
  std::string& formula = cells.at(target_row, target_column).formula;
  AdjustedFormula a =
      adjust_oracle::adjust_copied_formula(formula, target_row - source_row, target_column - source_column,
                                           used_columns(cells));
  formula = std::move(a.formula);
  return a.marks > 0;
}

// ---- Sorting ----------------------------------------------------------------

inline SortAdjustment sort_adjustment(CellSet& cells, int first_column, int last_column, int first_row, int last_row,
                               const std::vector<int>& old_rows) {
  SortAdjustment out;
  // Where the data of each row before sorting stands now; 0: nowhere new.
  std::array<int, kLastRow + 1> now_in{};
  for (int k = first_row; k <= last_row; ++k) {
    size_t i = static_cast<size_t>(k - first_row);
    if (k >= 1 && k <= kLastRow && i < old_rows.size() && within(old_rows[i], 1, kLastRow)) now_in[old_rows[i]] = k;
  }
  int n = used_columns(cells);
  for (int x = first_column; x <= last_column; ++x) {
    for (int r = 1; r <= kLastRow; ++r) {
      for (int c = 1; c <= n; ++c) {
        std::string& e = cells.at(r, c).formula;
        if (!is_formula(e)) continue;
        std::optional<size_t> range_end = leading_range_end(e, true);
        if (range_end) out.recalculate = true;
        bool warned = false;
        for (size_t comma = e.find(',', 1); comma != npos; comma = e.find(',', comma + 1)) {
          Digits col = digits_from(e, comma + 1);
          if (col.empty() || col.value != x) continue;
          Digits row = digits_before(e, comma);
          if (row.empty() || !within(row.value, first_row, last_row)) continue;
          if (range_end && comma < *range_end) {
            // The sorted rows no longer form the piece the term names. The
            // references behind it still follow their data, or they would
            // silently read other rows.
            if (!warned) out.warnings.push_back({r, c, e.substr(0, *range_end + 1)});
            warned = true;
            continue;
          }
          int k = now_in[static_cast<size_t>(row.value)];
          if (k != 0) comma = static_cast<size_t>(static_cast<long>(comma) + put_number(e, row, k));
        }
      }
    }
  }
  return out;
}

}  // namespace adjust_oracle
