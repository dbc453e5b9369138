#include "engine/ops/widths.h"

#include <algorithm>

#include "engine/sheet/cell_format.h"

namespace {

constexpr int kLineEnd = kLastCellScreenColumn;  // column 80 is the scroll bar
constexpr int kSplitAbove = 14;     // a last column wider than this is split when it gets more room
constexpr int kSplitWidth = 11;     // what the split leaves it
constexpr int kSplitOff = 5;        // and the new column it adds
constexpr int kNarrowestLast = 5;   // a last column is dropped rather than made narrower
constexpr int kNewColumnBefore = 76;  // a last column ending left of this leaves room for a new one
constexpr int kSelectBefore = 76;     // Ctrl+Right moves on only from a column ending left of this

int used(const ColumnTable& columns) {
  int n = 0;
  while (n < kLastColumn && columns[n + 1].width > 0) ++n;
  return n;
}

// The screen column of the last used character.
int line_end(const ColumnTable& columns) {
  int end = kFirstCellScreenColumn - 1;
  for (int c = 1; c <= used(columns); ++c) end += columns[c].width;
  return end;
}

}  // namespace

bool select_next_column(const ColumnTable& columns, WidthSelection& sel) {
  int w = columns[sel.column].width;
  // A loaded sheet may end well left of column 76: past its last column the
  // selection would walk unused columns of width 0, and a wider one there
  // would be a used column of width 1.
  if (sel.column >= used(columns) || w + sel.x >= kSelectBefore) return false;
  sel.x += w;
  ++sel.column;
  return true;
}

bool select_previous_column(const ColumnTable& columns, WidthSelection& sel) {
  if (sel.column <= 1) return false;
  --sel.column;
  sel.x -= columns[sel.column].width;
  return true;
}

bool narrow_column(ColumnTable& columns, const WidthSelection& sel) {
  Column& col = columns[sel.column];
  if (col.decimals + 3 >= col.width) return false;
  int last = used(columns);
  --col.width;
  // No column 26 can come of it: 25 columns of at least 3 leave the last one
  // at most 5 wide, starting at column 75.
  if (sel.column != last) {
    Column& tail = columns[last];
    // 11 and 5 whatever the last column's width: from one wider than 15
    // (a loaded layout, or a column the line's end made) the line gets shorter.
    if (tail.width > kSplitAbove) {
      tail.width = kSplitWidth;
      columns[last + 1].width = kSplitOff;
    } else {
      ++tail.width;
    }
  } else if (sel.x + col.width < kNewColumnBefore) {
    columns[last + 1].width = kLineEnd + 1 - sel.x - col.width;
  }
  return true;
}

bool widen_column(ColumnTable& columns, const WidthSelection& sel) {
  Column& col = columns[sel.column];
  // The last column itself never reaches this far when the line is full.
  if (sel.x + col.width > kLineEnd) return false;
  ++col.width;
  if (line_end(columns) <= kLineEnd) return true;
  // The line passes column 79: the last column gives one character, or is
  // dropped.
  int last = used(columns);
  Column& tail = columns[last];
  if (tail.width > kNarrowestLast) {
    --tail.width;
    return true;
  }
  // Of a last column of 5 the column before gets the 4 the widening did not
  // take. One narrower than 5 (only a loaded layout has one) has fewer to
  // give: 4 would push the line past column 79.
  columns[last - 1].width += tail.width - 1;
  tail.width = 0;
  return true;
}

bool more_decimals(Column& column) {
  // The mask keeps an integer position and the point: at most m - 2.
  if (column.decimals + 2 >= mask_length(column.width) || column.decimals >= 17) return false;
  ++column.decimals;
  return true;
}

bool fewer_decimals(Column& column) {
  if (column.decimals <= 0) return false;
  --column.decimals;
  return true;
}

int mask_length(int width) { return std::min(width - 1, 18); }

std::string width_label(const Column& column) {
  int w = column.width;
  std::string label(static_cast<size_t>(w), ' ');
  label.replace(static_cast<size_t>(std::max(0, w / 2 - 1)), std::string::npos, " " + std::to_string(w) + " ");
  label.resize(static_cast<size_t>(w), ' ');
  return label;
}

std::string decimals_label(const Column& column) {
  int w = column.width;
  int m = std::max(0, mask_length(w));
  int d = shown_decimals(column.decimals, w);
  std::string mask = d == 0 ? std::string(static_cast<size_t>(m), '#')
                            : std::string(static_cast<size_t>(std::max(0, m - d - 1)), '#') + "." +
                                  std::string(static_cast<size_t>(d), '#');
  return std::string(static_cast<size_t>(std::max(0, w - m)), ' ') + mask;
}
