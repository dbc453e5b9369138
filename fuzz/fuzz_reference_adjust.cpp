// The reference adjustments on any formula text, with the operation's rows
// and columns taken from the first bytes of the input, always in the range
// the dialogues let through. Every adjustment runs on the text alone and over
// a sheet that holds the text in several cells.
//
// When the text is a formula the check accepts, made of plain references
// (and it does not begin with a range term, whose cells change with the rows
// themselves), the adjustment
// must keep it pointing at its data: the real move is done on a sheet of
// distinct numbers, and the adjusted formula must give there what the
// original gave before, unless it received an error mark. The copies are
// checked the same way on a sheet moved by the copy's distance.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/formula/evaluate.h"
#include "engine/formula/formula_check.h"
#include "engine/formula/recalculate.h"
#include "engine/formula/reference_adjust.h"
#include "fuzz_check.h"
#include "engine/ops/column_range_moves.h"
#include "engine/ops/row_moves.h"
#include "engine/sheet/cell_format.h"

namespace {

constexpr int kUsed = 7;
constexpr size_t kParameterBytes = 24;

// Small numbers from the parameter bytes, each from its own byte.
class Parameters {
 public:
  Parameters(const uint8_t* data, size_t size) : data_(data), size_(std::min(size, kParameterBytes)) {}
  int next(int low, int high) {
    if (high <= low) return low;
    uint8_t b = i_ < size_ ? data_[i_] : 0;
    ++i_;
    return low + b % (high - low + 1);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t i_ = 0;
};

struct Silent : EvalReporter {
  void root_of_negative(double, int, int) override {}
};

// Seven columns of width 11; cell (r, c) holds r * 100 + c.
const CellSet& numbers_sheet() {
  static const std::unique_ptr<CellSet> sheet = [] {
    auto cells = std::make_unique<CellSet>();
    for (int c = 1; c <= kUsed; ++c) cells->columns[c] = {11, 2, 3 + 11 * (c - 1)};
    for (int r = 1; r <= kLastRow; ++r)
      for (int c = 1; c <= kUsed; ++c)
        cells->at(r, c) = {format_number(std::to_string(r * 100 + c), 2, 11, "").display, kValueTag};
    return cells;
  }();
  return *sheet;
}

// Only the used cells: nothing here writes beyond them, and a whole set is
// slow to copy.
void fill_numbers(CellSet& cells) {
  const CellSet& numbers = numbers_sheet();
  cells.columns = numbers.columns;
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kUsed; ++c) cells.at(r, c) = numbers.at(r, c);
}

double value_of(std::string_view formula, const CellSet& cells) {
  Silent silent;
  if (!formula.empty() && formula[0] == '[') return evaluate_conditional(formula, cells, silent);
  return evaluate("+" + std::string(formula), cells, silent);
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool is_formula(std::string_view f) { return !f.empty() && f[0] != '>'; }

// The formula entry begins with a range term (or its conditional does).
bool begins_with_range(std::string_view f) {
  size_t open = !f.empty() && f[0] == '[' ? 1 : 0;
  if (open >= f.size() || f[open] != '(') return false;
  size_t close = f.find(')');
  return close != std::string_view::npos && close > open + 7;
}

// Every group in brackets is a reference as the adjustments know it: "(" or
// "(√", a row, one ",", a column, ")". The check lets a group such as
// "(2,2,1)" through (it reads as (2,2)); the adjustments read such a group
// comma by comma and need not follow it.
bool plain_references(std::string_view f) {
  auto digits = [&](size_t& i) {
    size_t start = i;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') ++i;
    return i > start;
  };
  for (size_t open = f.find('('); open != std::string_view::npos; open = f.find('(', open + 1)) {
    size_t i = open + 1;
    if (i < f.size() && f[i] == kRootSign) ++i;
    if (!digits(i) || i >= f.size() || f[i] != ',') return false;
    ++i;
    if (!digits(i) || i >= f.size() || f[i] != ')') return false;
  }
  return true;
}

struct Moves {
  RowMove insert, remove, copy, swap;
  ColumnMove column_insert, column_remove, column_swap;
  int own_row = 1, own_column = 1;
  int copy_rows = 0, copy_columns = 0;
  int sort_first_column = 1, sort_last_column = 1, sort_first_row = 1, sort_last_row = 1;
  std::vector<int> old_rows;
};

Moves read_moves(Parameters& p) {
  Moves m;
  int first = p.next(1, kLastRow - 1);
  m.insert = RowMove::insert(first, p.next(1, kLastRow - first + 1));
  first = p.next(1, kLastRow);
  m.remove = RowMove::remove(first, p.next(1, kLastRow - first + 1));
  // Copy and swap: two blocks of span + 1 rows that do not overlap, the
  // lower one at lower, then a gap.
  int span = p.next(0, 48);
  int free = kLastRow - 2 * (span + 1);
  int lower = p.next(1, 1 + free);
  int upper = lower + span + 1 + p.next(0, free - (lower - 1));
  bool upwards = p.next(0, 1) == 1;
  int source = upwards ? upper : lower;
  int target = upwards ? lower : upper;
  m.copy = RowMove::copy(source, target, span);
  m.swap = RowMove::swap(source, target, span);

  int r1 = p.next(1, kLastRow);
  int r2 = p.next(r1, kLastRow);
  int c1 = p.next(1, kUsed);
  m.column_insert = {ColumnOperation::insert, r1, c1, r2};
  m.column_remove = {ColumnOperation::remove, r1, c1, r2};
  int r3 = p.next(1, kLastRow - (r2 - r1));
  int c3 = p.next(1, kUsed);
  if (c3 == c1 && r3 <= r2 && r3 + (r2 - r1) >= r1) c3 = c1 == kUsed ? 1 : c1 + 1;
  m.column_swap = {ColumnOperation::swap, r1, c1, r2, r3, c3};

  m.own_row = p.next(1, kLastRow);
  m.own_column = p.next(1, kUsed);
  m.copy_rows = p.next(1, kLastRow) - m.own_row;
  m.copy_columns = p.next(1, kUsed) - m.own_column;

  // Sorting: the rows of a block in an order from the next bytes.
  m.sort_first_column = c1;
  m.sort_last_column = c1 == c3 ? c1 : std::max(c1, c3);
  m.sort_first_row = r1;
  m.sort_last_row = r2;
  for (int k = r1; k <= r2; ++k) m.old_rows.push_back(k);
  for (size_t i = m.old_rows.size(); i > 1; --i)
    std::swap(m.old_rows[i - 1], m.old_rows[static_cast<size_t>(p.next(0, static_cast<int>(i) - 1))]);
  return m;
}

void check_marks(const AdjustMarks& marks) {
  for (const AdjustMark& m : marks) FUZZ_CHECK(m.row >= 1 && m.row <= kLastRow && m.column >= 1 && m.column <= kUsed);
}

// What every adjustment owes any text.
void check_text(std::string_view f, const Moves& m) {
  const bool no_comma = f.find(',') == std::string_view::npos;
  auto unchanged_unless_formula = [&](const std::string& out) {
    if (!is_formula(f) || no_comma) FUZZ_CHECK(out == f);
  };
  for (const RowMove* move : {&m.insert, &m.remove, &m.copy, &m.swap}) {
    AdjustedFormula a = adjust_formula_rows(f, m.own_row, *move);
    unchanged_unless_formula(a.formula);
    FUZZ_CHECK(a.marks >= 0);
    if (a.marks > 0) FUZZ_CHECK(a.formula.find(kErrorMark) != std::string::npos);
  }
  for (const RowMove* move : {&m.insert, &m.remove}) {
    AdjustedRangeTerm a = adjust_formula_range_term(f, *move);
    if (!a.emptied) unchanged_unless_formula(a.formula);
    if (a.marked) FUZZ_CHECK(a.formula.find(kErrorMark) != std::string::npos);
    if (a.emptied) FUZZ_CHECK(a.formula == kTextTag && !a.marked);
  }
  for (const ColumnMove* move : {&m.column_insert, &m.column_remove, &m.column_swap}) {
    AdjustedFormula a = adjust_formula_columns(f, *move, kUsed);
    unchanged_unless_formula(a.formula);
    if (a.marks > 0) FUZZ_CHECK(a.formula.find(kErrorMark) != std::string::npos);
  }
  ShiftedFormula shifted = column_copy_adjustment(f, m.copy_rows, m.copy_columns, kUsed);
  unchanged_unless_formula(shifted.formula);
  AdjustedFormula copied = adjust_copied_formula(f, m.copy_rows, m.copy_columns, kUsed);
  unchanged_unless_formula(copied.formula);
  if (is_formula(f)) FUZZ_CHECK(copied.marks == (copied.formula.find(kErrorMark) != std::string::npos ? 1 : 0));
}

// The text in some cells of a sheet, every sheet-wide adjustment over it.
void check_sheet(std::string_view f, const Moves& m, CellSet& cells) {
  // Only the cells that held the text can have changed: they are put back.
  static std::vector<std::pair<int, int>> placed;
  auto place = [&] {
    const CellSet& numbers = numbers_sheet();
    for (auto [r, c] : placed) cells.at(r, c) = numbers.at(r, c);
    placed.clear();
    for (int r = 1; r <= kLastRow; r += 7)
      for (int c = 1 + r % 3; c <= kUsed; c += 3) placed.push_back({r, c});
    placed.push_back({m.own_row, m.own_column});
    placed.push_back({m.own_row + m.copy_rows, m.own_column + m.copy_columns});
    placed.push_back({kLastRow, kUsed});
    for (auto [r, c] : placed) cells.at(r, c).formula = std::string(f);
  };
  for (const RowMove* move : {&m.insert, &m.remove, &m.copy, &m.swap}) {
    place();
    check_marks(row_adjustment(cells, *move));
    if (move->operation == RowOperation::insert || move->operation == RowOperation::remove)
      check_marks(range_term_adjustment(cells, *move));
  }
  for (const ColumnMove* move : {&m.column_insert, &m.column_remove, &m.column_swap}) {
    place();
    check_marks(column_adjustment(cells, *move));
  }
  place();
  cell_copy_adjustment(cells, m.own_row + m.copy_rows, m.own_column + m.copy_columns, m.own_row, m.own_column);
  place();
  SortAdjustment sorted = sort_adjustment(cells, m.sort_first_column, m.sort_last_column, m.sort_first_row,
                                          m.sort_last_row, m.old_rows);
  for (const SortWarning& w : sorted.warnings) {
    FUZZ_CHECK(w.row >= 1 && w.row <= kLastRow && w.column >= 1 && w.column <= kUsed);
    FUZZ_CHECK(!w.term.empty() && w.term.back() == ')');
  }
  if (!sorted.warnings.empty()) FUZZ_CHECK(sorted.recalculate);
}

// The adjusted formula on the moved sheet against the original on the old.
void expect_same_value(const char* what, std::string_view before, const CellSet& old_cells, std::string_view after,
                       const CellSet& new_cells) {
  double old_value = value_of(before, old_cells), new_value = value_of(after, new_cells);
  if (same(old_value, new_value)) return;
  std::fprintf(stderr, "%s: \"%.*s\" gave %.17g, adjusted \"%.*s\" gives %.17g\n", what,
               static_cast<int>(before.size()), before.data(), old_value, static_cast<int>(after.size()), after.data(),
               new_value);
  FUZZ_CHECK(same(old_value, new_value));
}

void check_following(std::string_view f, const Moves& m, const CellSet& numbers, CellSet& moved) {
  for (const RowMove* move : {&m.insert, &m.remove}) {
    fill_numbers(moved);
    if (move->operation == RowOperation::insert) shift_rows_down(moved, move->first, move->count);
    else shift_rows_up(moved, move->first, move->count);
    AdjustedFormula a = adjust_formula_rows(f, m.own_row, *move);
    AdjustedRangeTerm t = adjust_formula_range_term(a.formula, *move);
    FUZZ_CHECK(t.formula == a.formula);  // no range term to adjust
    if (a.marks == 0) expect_same_value(move->operation == RowOperation::insert ? "row insert" : "row delete", f, numbers, a.formula, moved);
  }
  for (const ColumnMove* move : {&m.column_insert, &m.column_remove, &m.column_swap}) {
    fill_numbers(moved);
    switch (move->operation) {
      case ColumnOperation::insert: insert_into_column_range(moved, move->first_row, move->column, move->last_row); break;
      case ColumnOperation::remove: delete_from_column_range(moved, move->first_row, move->column, move->last_row); break;
      case ColumnOperation::swap:
        swap_column_ranges(moved, move->first_row, move->column, move->last_row, move->other_row, move->other_column);
        break;
    }
    AdjustedFormula a = adjust_formula_columns(f, *move, kUsed);
    if (a.marks == 0) expect_same_value("column range", f, numbers, a.formula, moved);
  }

  // Sorting: rows first .. last of the sorted columns in their new order.
  fill_numbers(moved);
  for (int k = m.sort_first_row; k <= m.sort_last_row; ++k)
    for (int c = m.sort_first_column; c <= m.sort_last_column; ++c)
      moved.at(k, c) = numbers.at(m.old_rows[static_cast<size_t>(k - m.sort_first_row)], c);
  static auto sorted = std::make_unique<CellSet>();
  fill_numbers(*sorted);
  sorted->at(m.own_row, m.own_column).formula = std::string(f);
  SortAdjustment s = sort_adjustment(*sorted, m.sort_first_column, m.sort_last_column, m.sort_first_row,
                                     m.sort_last_row, m.old_rows);
  FUZZ_CHECK(s.warnings.empty() && !s.recalculate);
  expect_same_value("sort", f, numbers, sorted->at(m.own_row, m.own_column).formula, moved);

  // Copies: on a sheet whose numbers moved by the same distance.
  fill_numbers(moved);
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kUsed; ++c) {
      int from_row = r - m.copy_rows, from_column = c - m.copy_columns;
      bool inside = from_row >= 1 && from_row <= kLastRow && from_column >= 1 && from_column <= kUsed;
      moved.at(r, c) = inside ? numbers.at(from_row, from_column) : Cell{std::string(11, ' '), kTextTag};
    }
  AdjustedFormula copied = adjust_copied_formula(f, m.copy_rows, m.copy_columns, kUsed);
  if (copied.marks == 0) expect_same_value("cell copy", f, numbers, copied.formula, moved);
  ShiftedFormula shifted = column_copy_adjustment(f, m.copy_rows, m.copy_columns, kUsed);
  if (!shifted.error) expect_same_value("column range copy", f, numbers, shifted.formula, moved);
  // Both copies write the same references when neither leaves the sheet.
  if (copied.marks == 0 && !shifted.error) FUZZ_CHECK(copied.formula == shifted.formula);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Parameters p(data, size);
  Moves m = read_moves(p);
  size_t skip = std::min(size, kParameterBytes);
  std::string_view text(reinterpret_cast<const char*>(data) + skip, size - skip);

  static auto cells = [] {
    auto set = std::make_unique<CellSet>();
    fill_numbers(*set);
    return set;
  }();
  check_text(text, m);
  check_sheet(text, m, *cells);

  // As a typed formula is stored: after its decimal-comma step.
  static auto numbers = std::make_unique<CellSet>();
  static auto moved = std::make_unique<CellSet>();
  fill_numbers(*numbers);
  std::string formula = decimal_comma_step(text);
  if (check_formula(formula, *numbers).fault != 0 || begins_with_range(formula) || !plain_references(formula)) return 0;
  check_following(formula, m, *numbers, *moved);
  return 0;
}
