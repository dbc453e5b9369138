#pragma once
// The block transfer between the sheets: a block of the current sheet
// written into the other sheet, clipped to what the other sheet can take.
#include "engine/sheet/worksheet.h"

struct TransferBlock {
  int r1 = 0, c1 = 0;  // upper left corner in the current sheet
  int r2 = 0, c2 = 0;  // lower right corner
  int r3 = 0, c3 = 0;  // upper left corner of the target in the other sheet
};

struct TransferPlan {
  TransferBlock block;
  bool columns_cut = false;     // the block ran past the other sheet's used columns
  bool below_frozen = false;    // the target lay in its frozen rows: the top rows are dropped
  bool rows_cut = false;        // the block ran past row 99
  bool empty() const { return block.r1 > block.r2 || block.c1 > block.c2; }
};

// target_used and target_frozen: used columns and frozen rows of the other sheet.
TransferPlan plan_transfer(TransferBlock block, int target_used, int target_frozen);

// The cells of the block written as they are (formulas unadjusted) and
// fitted to the target's columns; true when a number no longer fits.
bool transfer_block(const CellSet& from, CellSet& to, const TransferBlock& block);
