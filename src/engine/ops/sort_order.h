#pragma once
// Sorting rows of a sheet by one column: the keys, the program's own Shell
// sort (whose order of equal keys users see) and the cells moved with their
// keys. No dialogue here; the sort adjustment of the references follows
// with the order list this returns (sort_and_follow in
// structure_operations.h runs both).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sheet/worksheet.h"

enum class SortScope {
  column,  // "SS": the cells of the key column alone
  table,   // "ZS": whole rows over the used columns
};

enum class SortOrder { numbers, text, date };

// The date a display text shows ("1.1.93", "01.01.1993", "1.12.1993"; a
// two-digit year lies in the 1900s) as year, month and day in 8 digits, or
// nothing when it shows no valid date. "│" and "║" and the blanks around
// the date are ignored.
std::optional<std::string> date_key(std::string_view display);

// Ascending with the gaps n / 2, n / 4, …, 1; equal keys are never
// exchanged. Element k of the result is the index of the key that ends at k.
std::vector<int> shell_sort_order(std::vector<double> keys);
std::vector<int> shell_sort_order(std::vector<std::string> keys);

struct SortOutcome {
  // A date sort without a valid date in every row sorts nothing: the first
  // such row and its display text, blanks cut at both ends.
  int invalid_row = 0;
  std::string invalid_text;
  // For each row first_row .. last_row, the row its data came from, when
  // references into the sorted cells must follow; empty when none do.
  std::vector<int> old_rows;
};

// Rows first_row .. last_row sorted ascending by `column`. For SortScope::column
// only that column's cells move; with numbers a text cell counts as 0.
SortOutcome sort_rows(CellSet& cells, SortScope scope, SortOrder order, int column, int first_row, int last_row);
