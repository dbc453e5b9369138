#pragma once
// What the reference adjustments share: how they take a row or column from
// the scanner's digit runs and how they write one back.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/formula_scanner.h"
#include "engine/formula/reference_adjust.h"

namespace reference_rewrite {

inline bool within(int v, int low, int high) { return v >= low && v <= high; }

// A row or column number held to 10000: a rewritten range term writes the
// held number back, so the hold is part of what the adjustment writes.
inline int number_of(const DigitRun& d) { return static_cast<int>(std::min(d.value, 10000L)); }

// The formula entry begins with a range term (with `in_conditional`, its
// conditional may too): the term, to be left to the range term adjustment.
inline std::optional<TermText> leading_range(std::string_view e, bool in_conditional) {
  std::optional<TermText> t = leading_bracket_term(e, in_conditional);
  if (!t || !t->spans_range()) return std::nullopt;
  return t;
}

// Every formula entry of the sheet (rows 1 to 99, the used columns) through
// adjust(formula, row, used columns), a reference mark for each error mark.
template <class Adjust>
AdjustMarks adjust_every_formula(CellSet& cells, Adjust adjust) {
  AdjustMarks marks;
  int n = used_columns(cells);
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= n; ++c) {
      std::string& formula = cells.at(r, c).formula;
      AdjustedFormula a = adjust(formula, r, n);
      for (int i = 0; i < a.marks; ++i) marks.push_back({AdjustMark::Kind::reference, r, c});
      formula = std::move(a.formula);
    }
  }
  return marks;
}

// Writes a new number over a run of digits; returns the change in length.
inline long put_number(std::string& e, const DigitRun& d, int value) {
  std::string text = std::to_string(value);
  long delta = static_cast<long>(text.size()) - static_cast<long>(d.length());
  e.replace(d.begin, d.length(), text);
  return delta;
}

inline void put_error_mark(std::string& e, const DigitRun& d) { e.replace(d.begin, d.length(), kErrorMark); }

// Visits every row and column around a "," in the entry, from its start:
// `visit` may write over the column and then over the row, and returns the
// change in the row's length, so that the walk goes on behind the ",".
template <class Visit>
void rewrite_digit_pairs(std::string& e, Visit visit) {
  size_t from = 0;
  while (std::optional<DigitPair> pair = next_digit_pair(e, from)) {
    long row_shift = visit(*pair);
    from = static_cast<size_t>(static_cast<long>(pair->row.end) + row_shift) + 1;
  }
}

}  // namespace reference_rewrite
