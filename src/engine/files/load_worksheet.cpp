/*
 * Clears the whole sheet before storing, because cells without a record in the file would
 * otherwise keep their old contents.
 */
#include "engine/files/load_worksheet.h"

std::vector<CellPosition> load_worksheet(Workbook& book, const WorksheetFile& file, LoadProgress& progress) {
  clear_for_loading(book.working, progress);
  progress.storing_begins();
  store_worksheet(book.working, file, progress);
  unfreeze(book);
  std::vector<CellPosition> unfit = fit_cells(book.working);
  book.current_flags() = {false, true};
  return unfit;
}
