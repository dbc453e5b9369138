#pragma once
// The cell values formulas read, each parsed from its display text once and
// kept until that display text is replaced. Whoever replaces a display text
// while this lives tells it through forget() or replaced(); the recalculation pass does so
// in the one place where it writes its results, and the cache lives no
// longer than the pass, so no other writer can leave a stale value in it.
#include <array>
#include <cstddef>

#include "engine/sheet/worksheet.h"

class CellValues {
  // A frame of two cells around the grid: where the places of the terms end
  // when their numbers lie outside the grid. Frame cells read 0; like the
  // cells of the grid they are read when first asked for, so that a pass
  // starts with nothing to set up but the known marks.
  static constexpr int kFrame = 2;
  static constexpr int kFrameColumns = kLastColumn + 1 + 2 * kFrame;
  static constexpr size_t kCount = static_cast<size_t>((kLastRow + 1 + 2 * kFrame) * kFrameColumns);

 public:
  explicit CellValues(const CellSet& cells) : cells_(cells) {}

  // The cell value of (row, column); 0 outside the grid.
  double value(int row, int column) { return in_frame(row, column) ? value_at(place(row, column)) : 0.0; }
  // The formula entry is ">Text<"; never outside the grid.
  bool is_text(int row, int column) const { return in_grid(row, column) && cells_.at(row, column).formula == kTextTag; }
  // The display text of (row, column) has been replaced.
  void forget(int row, int column) {
    if (in_grid(row, column)) known_[place(row, column)] = false;
  }
  // The same, by a display text known to read as value.
  void replaced(int row, int column, double value) {
    if (!in_grid(row, column)) return;
    known_[place(row, column)] = true;
    values_[place(row, column)] = value;
  }

  // A walk along a piece of a row or column, for the long pieces of the
  // range terms: the place of a cell of the grid or its frame, the steps
  // between places, and the value at a place.
  static size_t place(int row, int column) {
    return static_cast<size_t>((row + kFrame) * kFrameColumns + column + kFrame);
  }
  static constexpr size_t kNextRow = kFrameColumns;
  static constexpr size_t kNextColumn = 1;
  double value_at(size_t place) {
    if (!known_[place]) {
      values_[place] = read(place);
      known_[place] = true;
    }
    return values_[place];
  }

 private:
  static bool in_grid(int row, int column) {
    return row >= 1 && row <= kLastRow && column >= 1 && column <= kLastColumn;
  }
  static bool in_frame(int row, int column) {
    return row >= -kFrame && row <= kLastRow + kFrame && column >= -kFrame && column <= kLastColumn + kFrame;
  }
  double read(size_t place) const;

  const CellSet& cells_;
  std::array<bool, kCount> known_{};
  std::array<double, kCount> values_;
};
