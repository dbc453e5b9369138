#include "engine/formula/reference_adjust.h"

#include <array>
#include <optional>

#include "engine/formula/reference_rewrite.h"

using namespace reference_rewrite;

SortAdjustment sort_adjustment(CellSet& cells, int first_column, int last_column, int first_row, int last_row,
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
        if (!is_formula_entry(e)) continue;
        std::optional<TermText> range = leading_range(e, true);
        if (range) out.recalculate = true;
        bool warned = false;
        rewrite_digit_pairs(e, [&](const DigitPair& reference) -> long {
          int row = number_of(reference.row);
          if (number_of(reference.column) != x || !within(row, first_row, last_row)) return 0;
          if (range && reference.row.end < range->close) {
            // The sorted rows no longer form the piece the term names. The
            // references behind it still follow their data, or they would
            // silently read other rows.
            if (!warned) out.warnings.push_back({r, c, e.substr(0, range->close + 1)});
            warned = true;
            return 0;
          }
          int k = now_in[static_cast<size_t>(row)];
          return k != 0 ? put_number(e, reference.row, k) : 0;
        });
      }
    }
  }
  return out;
}
