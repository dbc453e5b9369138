/*
 * Resets sheets and their shared state to known values.
 */
#include "engine/sheet/workbook.h"

#include "platform/cp437.h"

void clear_sheet(CellSet& set) {
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) set.at(r, c) = {std::string(11, ' '), kTextTag};
  for (int c = 1; c <= kLastColumn; ++c) {
    Column& col = set.columns[c];
    bool used = c <= 7;
    col.width = used ? 11 : 0;
    // Seven columns of 11 from position 3 end at 79, kLastCellScreenColumn.
    col.start = used ? kFirstCellScreenColumn + 11 * (c - 1) : 0;
  }
}

void initial_workbook(Workbook& book) {
  for (CellSet* set : {&book.working, &book.parked}) {
    clear_sheet(*set);
    // clear_sheet leaves decimals alone, so they are set here.
    for (int c = 1; c <= kMaxUsedColumns; ++c) set->columns[c].decimals = 2;
  }
  book.sheet_marker = cp437("[∙A∙]");
  book.frozen = 0;
  book.saved_frozen = {0, 0};
  book.flags = {};
  book.names = {};
  book.parked_names = {};
}

void unfreeze(Workbook& book) {
  book.frozen = 0;
  // The saved count of the current sheet goes too; the other sheet keeps its own.
  book.saved_frozen[book.sheet_index()] = 0;
}
