/*
 * Clips a block to the target sheet and then writes it there cell by cell. The plan only does the
 * arithmetic and may come out empty; the transfer takes its offsets from the block's corners.
 */
#include "engine/ops/transfer_block.h"

#include "engine/sheet/cell_format.h"

TransferPlan plan_transfer(TransferBlock b, int target_used, int target_frozen) {
  TransferPlan plan;
  if (b.c2 + b.c3 - b.c1 > target_used) {
    // Columns 2 to 6 onto column 5 of 7 used ones would end at 9, so c2 becomes 7 - 5 + 2 = 4.
    b.c2 = target_used - b.c3 + b.c1;
    plan.columns_cut = true;
  }
  if (b.r3 < target_frozen + 1) {
    // Both starts move by the same amount, so the remaining rows still land where they would have.
    b.r1 += target_frozen + 1 - b.r3;
    b.r3 = target_frozen + 1;
    plan.below_frozen = true;
  }
  if (b.r2 + b.r3 - b.r1 > kLastRow) {
    b.r2 = kLastRow - b.r3 + b.r1;
    plan.rows_cut = true;
  }
  plan.block = b;
  return plan;
}

bool transfer_block(const CellSet& from, CellSet& to, const TransferBlock& b) {
  const int dr = b.r3 - b.r1;
  const int dc = b.c3 - b.c1;
  const int target_used = used_columns(to);
  bool error = false;
  for (int r = b.r1; r <= b.r2; ++r) {
    for (int c = b.c1; c <= b.c2; ++c) {
      const int tr = r + dr;
      const int tc = c + dc;
      // Cells outside either sheet are skipped one by one, so a block that was not clipped writes
      // just the part that fits.
      if (r < 1 || r > kLastRow || c < 1 || c > kLastColumn || tr < 1 || tr > kLastRow || tc < 1 || tc > target_used)
        continue;
      const Cell& source = from.at(r, c);
      const Column& layout = to.columns[tc];
      FormattedCell fitted = fit_cell(source.display, source.formula, layout.decimals, layout.width);
      to.at(tr, tc) = {std::move(fitted.display), source.formula};
      error |= fitted.overflow;
    }
  }
  return error;
}
