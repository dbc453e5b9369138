#pragma once
// One set of worksheet cells and column layout. The working set holds the
// current sheet; the parked set the other one.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// Every change of a cell goes through the writable at(), which counts it for
// the row: a row whose count is the same as at an earlier look, in a set of
// the same identity, holds what it held then. A set copied, moved or
// assigned as a whole gets a new identity. A reference from the writable
// at() is for the change at hand: it must not be kept and written through
// after a recalculation.
class CellSet {
 public:
  CellSet() = default;
  CellSet(const CellSet& other) : columns(other.columns), cells_(other.cells_) {}
  CellSet(CellSet&& other) noexcept : columns(other.columns), cells_(std::move(other.cells_)) { other.renew(); }
  CellSet& operator=(const CellSet& other) {
    if (this != &other) take(other.columns, other.cells_);
    return *this;
  }
  CellSet& operator=(CellSet&& other) noexcept {
    if (this != &other) {
      take(other.columns, std::move(other.cells_));
      other.renew();
    }
    return *this;
  }

  std::array<Column, kLastColumn + 1> columns;

  // Row 0 and column 0 exist and are never used.
  Cell& at(int row, int col) {
    ++row_changes_[static_cast<size_t>(row)];
    return cells_[row][col];
  }
  const Cell& at(int row, int col) const { return cells_[row][col]; }
  // The display text alone, for the recalculation, which replaces display
  // texts and nothing else: no change is counted.
  std::string& display_of(int row, int col) { return cells_[row][col].display; }

  uint64_t identity() const { return identity_; }
  uint64_t row_changes(int row) const { return row_changes_[static_cast<size_t>(row)]; }

  // The cells and the columns; the counts are no part of what a set holds.
  friend bool operator==(const CellSet& a, const CellSet& b) { return a.cells_ == b.cells_ && a.columns == b.columns; }

 private:
  using Grid = std::array<std::array<Cell, kLastColumn + 1>, kLastRow + 1>;
  static uint64_t new_identity();
  template <class G>
  void take(const std::array<Column, kLastColumn + 1>& c, G&& g) {
    columns = c;
    cells_ = std::forward<G>(g);
    renew();
  }
  void renew() {
    identity_ = new_identity();
    row_changes_.fill(0);
  }

  Grid cells_;
  uint64_t identity_ = new_identity();
  std::array<uint64_t, kLastRow + 1> row_changes_{};
};

// The number of used columns: from column 1 up to the first of width 0.
int used_columns(const CellSet& set);
