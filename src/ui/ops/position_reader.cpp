/*
 * Turns typed text into checked positions for the column range operations, the block transfer and
 * the cell dialogues. read_position_field lets edit_line fill s.input_text and parses it;
 * read_until_fits repeats that until a limit check passes. read_column_ranges chains two or three
 * such fields, and the limits of the second depend on the first, so the order of reading matters.
 * An empty field at any stage drops the whole result.
 */
#include "ui/ops/position_reader.h"

#include "ui/editor/edit_line.h"
#include "ui/ops/prompt_line.h"

namespace {

bool within(int v, int low, int high) { return v >= low && v <= high; }

// The digits from `from` on, up to the first other character. Fields hold
// five characters at most, so the value stays small.
int digits_value(std::string_view text, size_t from) {
  int value = 0;
  for (size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool has_three_fields(RangeCode code) { return code != RangeCode::column_insert && code != RangeCode::column_delete; }

// Reads one field until its entry passes `fits`; nothing when it is left empty.
template <typename Fits>
std::optional<TypedPosition> read_until_fits(State& s, int typing_column, Fits fits) {
  for (;;) {
    draw_field_marks(s, typing_column, 7);
    std::optional<TypedPosition> p = read_position_field(s, typing_column, 5);
    // An empty entry ends the loop without a check. `fits` is called only for entries with a
    // comma, so the checks need not test for one.
    if (!p || (p->comma && fits(*p))) return p;
    s.machine.beep();
  }
}

}  // namespace

// "12,3" gives row 12 and column 3; "7" gives 7 for both with comma false. A missing number reads
// as 0, which lies below every range the readers here accept.
TypedPosition read_typed_position(std::string_view text) {
  TypedPosition p;
  p.row = digits_value(text, 0);
  size_t comma = text.find(',');
  p.comma = comma != std::string_view::npos;
  p.column = p.comma ? digits_value(text, comma + 1) : p.row;
  return p;
}

// The longest entry is "99,9" with one-digit columns and "99,10" with two.
int cell_field_length(const State& s) { return used_columns(s.working) >= 10 ? 5 : 4; }

std::optional<TypedPosition> read_position_field(State& s, int typing_column, int max_length, bool paging) {
  edit_line(s, {.column = typing_column,
                .width = max_length,
                .kind = FieldKind::position,
                .paging = paging,
                .mouse = MouseContext::position});
  if (s.input_text.empty()) return std::nullopt;
  return read_typed_position(s.input_text);
}

std::optional<ColumnRanges> read_column_ranges(State& s, RangeCode code, const std::array<int, 3>& typing_columns) {
  const int f = s.frozen();
  const int n = used_columns(s.working);
  const bool transfer = code == RangeCode::transfer;
  ColumnRanges out;

  std::optional<TypedPosition> first = read_until_fits(
      s, typing_columns[0], [&](TypedPosition p) { return within(p.row, f + 1, kLastRow) && within(p.column, 1, n); });
  if (!first) return std::nullopt;
  out.r1 = first->row;
  out.c1 = first->column;

  std::optional<TypedPosition> second = read_until_fits(s, typing_columns[1], [&](TypedPosition p) {
    // After 5,3 a column range accepts rows 6 to 99 in column 3 only; a transfer block may also
    // end at 5,3 itself or further right.
    if (!within(p.row, transfer ? out.r1 : out.r1 + 1, kLastRow)) return false;
    return transfer ? within(p.column, out.c1, n) : p.column == out.c1;
  });
  if (!second) return std::nullopt;
  out.r2 = second->row;
  out.c2 = second->column;
  if (!has_three_fields(code)) return out;

  // The transfer's target lies in the other sheet, within its used columns.
  const int target_columns = transfer ? used_columns(s.parked) : n;
  // Only the target's first cell is checked here, not whether the whole range fits from there on.
  std::optional<TypedPosition> target = read_until_fits(s, typing_columns[2], [&](TypedPosition p) {
    return within(p.row, f + 1, kLastRow) && within(p.column, 1, target_columns);
  });
  if (!target) return std::nullopt;
  out.r3 = target->row;
  out.c3 = target->column;
  return out;
}
