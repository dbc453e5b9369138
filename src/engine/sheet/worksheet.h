#pragma once
// One set of worksheet cells and column layout. The working set holds the
// current sheet; the parked set the other one.
#include <array>
#include <string>
#include <string_view>

inline constexpr int kLastRow = 99;
inline constexpr int kLastColumn = 26;  // column 26 is never used: it ends every scan
inline constexpr int kMaxUsedColumns = 25;
inline constexpr int kFirstCellScreenColumn = 3;
inline constexpr int kLastCellScreenColumn = 79;

inline const std::string kTextTag = ">Text<";
inline const std::string kValueTag = ">Wert<";

// A formula entry that is neither of the two tags: a formula text.
inline bool is_formula_entry(std::string_view entry) { return !entry.empty() && entry[0] != '>'; }

// What a display text may start with: a box line that a number keeps in
// front of it, or "≈" for a number that does not fit its cell.
inline constexpr char kSingleBar = '\xB3';     // │
inline constexpr char kDoubleBar = '\xBA';     // ║
inline constexpr char kOverflowMark = '\xF7';  // ≈

struct Cell {
  std::string display;  // exactly what the grid shows, as wide as its column
  std::string formula;  // ">Text<", ">Wert<" or a formula text
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CellPosition {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

struct Column {
  int width = 0;  // 0: not used
  int decimals = 0;
  int start = 0;  // screen column of the cell's first character
  friend bool operator==(const Column&, const Column&) = default;
};

struct CellSet {
  // Row 0 and column 0 exist and are never used.
  std::array<std::array<Cell, kLastColumn + 1>, kLastRow + 1> cells;
  std::array<Column, kLastColumn + 1> columns;

  Cell& at(int row, int col) { return cells[row][col]; }
  const Cell& at(int row, int col) const { return cells[row][col]; }
  friend bool operator==(const CellSet&, const CellSet&) = default;
};

// The number of used columns: from column 1 up to the first of width 0.
int used_columns(const CellSet& set);
