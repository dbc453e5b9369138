#pragma once
// The rules of the width editor over the column layout: the used columns
// always share one screen line (screen columns 3 to 79), so a column that
// changes takes its room from the last used column or gives it back there.
#include <array>
#include <string>

#include "engine/sheet/worksheet.h"

using ColumnTable = std::array<Column, kLastColumn + 1>;

// The column the editor works on and the screen column where it starts. The
// starts in the table stay as they were until the editor has finished.
struct WidthSelection {
  int column = 1;
  int x = kFirstCellScreenColumn;
};

// Ctrl+Right and Ctrl+Left. False when the selection stays.
bool select_next_column(const ColumnTable& columns, WidthSelection& sel);
bool select_previous_column(const ColumnTable& columns, WidthSelection& sel);

// The selected column one narrower, the last used column one wider, split
// in two or followed by a new column. False when the column may not narrow.
bool narrow_column(ColumnTable& columns, const WidthSelection& sel);
// The selected column one wider; the last used column gives the room or is
// dropped. False when the column may not widen.
bool widen_column(ColumnTable& columns, const WidthSelection& sel);

// One decimal place more or fewer, as far as the column's mask allows.
bool more_decimals(Column& column);
bool fewer_decimals(Column& column);

// Positions of a column's number mask: its width less the lead character,
// at most 18.
int mask_length(int width);

// The column's label in the editor, as wide as the column: its width in
// the middle, or the mask its numbers are shown with.
std::string width_label(const Column& column);
std::string decimals_label(const Column& column);
