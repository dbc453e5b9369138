#pragma once
// Loading a checked worksheet file into the current sheet: the one routine
// the load dialogue and zellwerk-tool both run.
#include <vector>

#include "engine/files/worksheet_file.h"
#include "engine/sheet/fit_cells.h"
#include "engine/sheet/workbook.h"

// The dots of clearing the old cells, then, from storing_begins on, those of
// storing the file's.
class LoadProgress : public FileProgress {
 public:
  virtual void storing_begins() {}
};

class NoLoadProgress : public LoadProgress {
 public:
  void dot() override {}
  void next_part() override {}
};

// The sheet cleared, the file stored, frozen rows released, every cell
// fitted to its column; the sheet counts as saved and calculated (the loaded
// display texts are the results). Returns the cells whose number no longer
// fits.
std::vector<CellPosition> load_worksheet(Workbook& book, const WorksheetFile& file, LoadProgress& progress);
