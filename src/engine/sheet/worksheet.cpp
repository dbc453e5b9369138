/*
 * Draws set identities from one shared counter and counts used columns to the first gap.
 */
#include "engine/sheet/worksheet.h"

#include <atomic>

uint64_t CellSet::new_identity() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

int used_columns(const CellSet& set) {
  int n = 0;
  while (n < kLastColumn && set.columns[n + 1].width > 0) ++n;
  return n;
}
