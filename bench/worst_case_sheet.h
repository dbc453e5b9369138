#pragma once
// The worst case of a recalculation: 99 x 25 cells of width 3, each the sum
// of its whole column plus twelve references and a 1, so that every pass
// reads 111 cells per cell and nearly every result overflows its cell. The
// same sheet in sc's words, for the benchmarks that compare with sc.
#include <string>

#include "platform/number_text.h"
#include "engine/sheet/worksheet.h"

namespace worst_case {

inline constexpr int kColumns = 25;
inline constexpr int kReferences = 12;

inline std::string digits(int n) { return format_fixed(n, 0).value_or("?"); }
inline std::string sc_column(int c) { return std::string(1, static_cast<char>('A' + c - 1)); }

// The k-th reference of (r, c): a cell further right and further down,
// numbered from 1.
struct Place {
  int row, column;
};
inline Place reference(int r, int c, int k) { return {(r + 3 * k - 1) % kLastRow + 1, (c + k) % kColumns + 1}; }

// Lays the sheet out over the cells of the first 25 columns, every formula
// not calculated yet (the cells show dots); the columns behind are unused.
inline void lay_out(CellSet& set) {
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {c <= kColumns ? 3 : 0, 0, 3 + 3 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      std::string formula = "(1," + digits(c) + "+" + digits(kLastRow) + "," + digits(c) + ")";
      for (int k = 0; k < kReferences; ++k) {
        Place p = reference(r, c, k);
        formula += "+(" + digits(p.row) + "," + digits(p.column) + ")";
      }
      set.at(r, c) = {" ..", formula + "+#1#"};
    }
}

// sc numbers rows from 0.
inline std::string sc_sheet() {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += "format " + sc_column(c) + " 3 0 0\n";
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      out += "let " + sc_column(c) + digits(r - 1) + " = @sum(" + sc_column(c) + "0:" + sc_column(c) +
             digits(kLastRow - 1) + ")";
      for (int k = 0; k < kReferences; ++k) {
        Place p = reference(r, c, k);
        out += "+" + sc_column(p.column) + digits(p.row - 1);
      }
      out += "+1\n";
    }
  return out;
}

}  // namespace worst_case
