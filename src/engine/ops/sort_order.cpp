/*
 * Sorts rows by one column in two stages: a key is built for every row, then the sorted keys yield
 * an index list by which the cells are rearranged. Since no cell moves before all keys exist, a
 * row without a valid date ends a date sort with the sheet untouched. The same index list, turned
 * into row numbers, tells the caller where each row's data came from, so that references can
 * follow.
 */
#include "engine/ops/sort_order.h"

#include <cmath>
#include <utility>

#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string trimmed(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

bool whole(double v) { return std::floor(v) == v; }

int month_length(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

// Pads with zeros on the left but never cuts, so callers must pass a value of at most `count`
// digits. The fixed width makes date keys compare as text in date order.
std::string digits(int value, size_t count) {
  std::string out = std::to_string(value);
  if (out.size() < count) out.insert(0, count - out.size(), '0');
  return out;
}

template <typename Key>
std::vector<int> shell_sort(std::vector<Key>& keys) {
  const int n = static_cast<int>(keys.size());
  std::vector<int> order(keys.size());
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  // Equal keys can still change places when one is carried over the other by a wide gap: keys 2,
  // 2, 1, 3 start with gap 2, which exchanges the first and third, giving the order 2, 1, 0, 3.
  // Another sort algorithm would order ties differently.
  for (int gap = n / 2; gap >= 1; gap /= 2) {
    for (int i = 0; i + gap < n; ++i) {
      for (int j = i; j >= 0; j -= gap) {
        size_t a = static_cast<size_t>(j), b = static_cast<size_t>(j + gap);
        if (!(keys[b] < keys[a])) break;
        std::swap(keys[a], keys[b]);
        std::swap(order[a], order[b]);
      }
    }
  }
  return order;
}

// The rows first .. last rearranged: row first + k receives what stood in
// row first + order[k], in columns from .. to.
void rearrange(CellSet& cells, const std::vector<int>& order, int first, int from, int to) {
  std::vector<std::vector<Cell>> rows;
  // All rows are copied out before any is written back, because source and target rows are the
  // same block and would overwrite each other.
  for (int idx : order) {
    std::vector<Cell> row;
    for (int c = from; c <= to; ++c) row.push_back(cells.at(first + idx, c));
    rows.push_back(std::move(row));
  }
  for (size_t k = 0; k < rows.size(); ++k)
    for (int c = from; c <= to; ++c) cells.at(first + static_cast<int>(k), c) = rows[k][static_cast<size_t>(c - from)];
}

}  // namespace

std::optional<std::string> date_key(std::string_view display) {
  std::string s;
  for (char c : display)
    if (c != kSingleBar && c != kDoubleBar) s.push_back(c);
  s = trimmed(s);
  // "1.1.93" is the shortest form; the check also keeps the cuts from the end below within the
  // text.
  if (s.size() < 6) return std::nullopt;

  // The year from the last four characters; below 100 it was written with
  // two digits, and month and year then take four characters, not six.
  double year = read_number(std::string_view(s).substr(s.size() - 4));
  size_t tail = 6;
  if (year < 100) {
    year = 1900 + read_number(std::string_view(s).substr(s.size() - 2));
    tail = 4;
  }
  // Day and month are padded so that the month sits at positions 3 and 4: "1.1.93" becomes
  // "01.1.93" here, then "01.01.93" below, where the last 4 characters "1.93" are kept, and
  // finally "01.01.1993".
  if (s.find('.') == 1) s.insert(0, "0");  // a one-digit day
  size_t dot = s.find('.', 3);
  if (dot == std::string::npos) return std::nullopt;
  if (dot == 4) s = s.substr(0, 3) + "0" + s.substr(s.size() - tail);  // a one-digit month
  if (s.find('.', 6) != std::string::npos) return std::nullopt;
  // Checked before the cast below, so that the year always fills exactly four digits.
  if (!whole(year) || year < 0 || year > 9999) return std::nullopt;
  s = s.substr(0, 6) + digits(static_cast<int>(year), 4);

  double month = read_number(std::string_view(s).substr(3, 2));
  double day = read_number(std::string_view(s).substr(0, 2));
  if (!whole(month) || month < 1 || month > 12) return std::nullopt;
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month);
  if (!whole(day) || day < 1 || day > month_length(m, y)) return std::nullopt;
  return digits(y, 4) + digits(m, 2) + digits(static_cast<int>(day), 2);
}

std::vector<int> shell_sort_order(std::vector<double> keys) { return shell_sort(keys); }
std::vector<int> shell_sort_order(std::vector<std::string> keys) { return shell_sort(keys); }

SortOutcome sort_rows(CellSet& cells, SortScope scope, SortOrder order, int column, int first_row, int last_row) {
  SortOutcome out;
  const int n = used_columns(cells);
  // A refused range returns the empty outcome, which has no invalid row either: the caller cannot
  // tell it from a sort that needs no references followed.
  if (first_row < 1 || last_row > kLastRow || first_row > last_row || column < 1 || column > n) return out;

  std::vector<int> moved;
  if (order == SortOrder::numbers) {
    std::vector<double> keys;
    for (int r = first_row; r <= last_row; ++r) {
      const Cell& cell = cells.at(r, column);
      keys.push_back(scope == SortScope::column && cell.formula == kTextTag ? 0.0 : cell_value(cell));
    }
    moved = shell_sort_order(std::move(keys));
  } else {
    std::vector<std::string> keys;
    for (int r = first_row; r <= last_row; ++r) {
      const std::string& display = cells.at(r, column).display;
      if (order == SortOrder::text) {
        // The display text is compared as it stands, so leading blanks count.
        keys.push_back(display);
        continue;
      }
      std::optional<std::string> key = date_key(display);
      if (!key) {
        out.invalid_row = r;
        out.invalid_text = trimmed(display);
        return out;
      }
      keys.push_back(std::move(*key));
    }
    moved = shell_sort_order(std::move(keys));
  }

  if (scope == SortScope::column) {
    rearrange(cells, moved, first_row, column, column);
  } else {
    rearrange(cells, moved, first_row, 1, n);
  }
  // Sorting a column by text or date leaves the references as they are.
  if (scope == SortScope::table || order == SortOrder::numbers)
    for (int idx : moved) out.old_rows.push_back(first_row + idx);
  // With first_row 5 and the order 2, 0, 1 the list is 7, 5, 6: row 5 now holds what stood in row
  // 7.
  return out;
}
