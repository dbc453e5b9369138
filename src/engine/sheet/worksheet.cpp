/*
 * Counts columns up to the first zero width, ignoring any behind it.
 */
#include "engine/sheet/worksheet.h"

int used_columns(const CellSet& set) {
  int n = 0;
  while (n < kLastColumn && set.columns[n + 1].width > 0) ++n;
  return n;
}
