#pragma once
// A chain of 123 cells, each the one before times 1.0001 plus 0.37, laid
// out row by row over the seven columns of width 11 a new sheet has, with 2
// decimals, so that one pass computes it all: little reading of cells, every
// result formatted and read again by the next. The program loads it as it
// is (the widths fill 77 characters). The same sheet in sc's words.
#include <string>

#include "engine/sheet/worksheet.h"
#include "platform/number_text.h"
#include "worst_case_sheet.h"

namespace chain {

inline constexpr int kLength = 123;
inline constexpr int kColumns = 7;
inline constexpr int kWidth = 11;

struct Place {
  int row, column;
};
inline Place place(int i) { return {i / kColumns + 1, i % kColumns + 1}; }
inline std::string name(Place p) { return "(" + worst_case::digits(p.row) + "," + worst_case::digits(p.column) + ")"; }
inline std::string sc_name(Place p) { return worst_case::sc_column(p.column) + worst_case::digits(p.row - 1); }

inline void lay_out(CellSet& set) {
  for (int c = 1; c <= kLastColumn; ++c)
    set.columns[c] = {c <= kColumns ? kWidth : 0, c <= kColumns ? 2 : 0, kFirstCellScreenColumn + kWidth * (c - 1)};
  std::string dots = " " + std::string(kWidth - 1, '.');
  set.at(1, 1) = {dots, "#1.5#"};
  for (int i = 1; i < kLength; ++i) {
    Place p = place(i);
    set.at(p.row, p.column) = {dots, name(place(i - 1)) + "*#1.0001#+#0.37#"};
  }
}

inline std::string sc_sheet() {
  std::string out;
  for (int c = 1; c <= kColumns; ++c)
    out += "format " + worst_case::sc_column(c) + " " + worst_case::digits(kWidth) + " 2 0\n";
  out += "let A0 = 1.5\n";
  for (int i = 1; i < kLength; ++i) out += "let " + sc_name(place(i)) + " = " + sc_name(place(i - 1)) + "*1.0001+0.37\n";
  return out;
}

}  // namespace chain
