/*
 * Resets the two sheets and exchanges them: the entering sheet's cells, columns and names move
 * into the working place, while frozen rows stay filed under the sheet index.
 */
#include "engine/sheet/workbook.h"

#include <algorithm>
#include <utility>

void clear_sheet(CellSet& set) {
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) set.at(r, c) = {std::string(11, ' '), kTextTag};
  for (int c = 1; c <= kLastColumn; ++c) {
    Column& col = set.columns[c];
    bool used = c <= 7;
    col.width = used ? 11 : 0;
    // Seven columns of 11 fill the line: column 7 starts at 3 + 66 = 69 and ends at 79.
    col.start = used ? kFirstCellScreenColumn + 11 * (c - 1) : 0;
  }
}

void initial_workbook(Workbook& book) {
  for (CellSet* set : {&book.working, &book.parked}) {
    clear_sheet(*set);
    for (int c = 1; c <= kMaxUsedColumns; ++c) set->columns[c].decimals = 2;
  }
  book.current_sheet = 0;
  book.frozen_rows = {0, 0};
  book.flags = {};
  book.names = {};
  book.parked_names = {};
}

void unfreeze(Workbook& book) {
  book.frozen_rows[static_cast<size_t>(book.current_sheet)] = 0;
}

void swap_sheets(Workbook& book) {
  const int last = std::max(used_columns(book.working), used_columns(book.parked));
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= last; ++c) std::swap(book.working.at(r, c), book.parked.at(r, c));
  for (int c = 1; c <= last; ++c) std::swap(book.working.columns[c], book.parked.columns[c]);

  const int leaving = book.sheet_index();
  const int entering = 1 - leaving;
  // The leaving sheet's names must be put away before the entering ones replace them; the entering
  // slot is then emptied explicitly, since a moved-from value may still hold something.
  book.parked_names[leaving] = std::move(book.names);
  book.names = std::move(book.parked_names[entering]);
  book.parked_names[entering] = {};
  book.current_sheet = entering;
}
