#pragma once
// Positions typed as a row number, a comma and a column number ("12,3"),
// and the field reader of the column range operations and the block
// transfer, which checks each position against its limits.
#include <array>
#include <optional>
#include <string_view>

#include "ui/state/state.h"

struct TypedPosition {
  int row = 0;     // the number before the comma
  int column = 0;  // the number after it; without a comma the row's number again
  bool comma = false;
};

TypedPosition read_typed_position(std::string_view text);

// The cell dialogues' fields: 5 characters when column 10 is used, so that
// two-digit columns fit, otherwise 4.
int cell_field_length(const State& s);

// One position field typed at row 25, empty at first; nothing after Esc or
// an empty Return. With `paging`, PgUp and PgDn page the sheet meanwhile.
std::optional<TypedPosition> read_position_field(State& s, int typing_column, int max_length, bool paging = false);

// The codes the reader knows: the four column range operations read a range
// of one column (two rows at least) and, for copy and swap, a target; the
// block transfer reads a block and a target in the other sheet.
enum class RangeCode { column_insert, column_delete, column_copy, column_swap, transfer };

struct ColumnRanges {
  int r1 = 0, c1 = 0;  // first position
  int r2 = 0, c2 = 0;  // second position
  int r3 = 0, c3 = 0;  // target, for the codes with a third field
};

// Reads two fields ("SE", "SL") or three, each typed at its column of
// row 25 and marked by seven "_". A wrong entry beeps and its field is read
// again; nothing when a field is left empty. The comma is demanded in every
// field.
std::optional<ColumnRanges> read_column_ranges(State& s, RangeCode code, const std::array<int, 3>& typing_columns);
