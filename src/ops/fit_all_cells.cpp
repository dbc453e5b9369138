/*
 * Places the used columns side by side, each start being the one before plus its width, then fits
 * each cell's text to the new layout.
 */
#include "ops/fit_all_cells.h"

#include <utility>

#include "platform/cp437.h"
#include "screen/message_box.h"
#include "screen/sheet_view.h"
#include "sheet/cell_format.h"

void fit_all_cells(State& s) {
  auto& columns = s.working.columns;
  int used = used_columns(s.working);
  // Behind the first unused column nothing is on screen: no start there.
  for (int c = 1; c <= kLastColumn; ++c)
    columns[c].start = c > used ? 0 : c == 1 ? kFirstCellScreenColumn : columns[c - 1].start + columns[c - 1].width;

  // Only remembered in the loops, so that many numbers that do not fit raise one message, after
  // all cells have been rewritten.
  bool error = false;
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= used; ++c) {
      Cell& cell = s.working.at(r, c);
      FormattedCell fitted = fit_cell(cell.display, cell.formula, columns[c].decimals, columns[c].width);
      cell.display = std::move(fitted.display);
      error = error || fitted.overflow;
    }
  }
  if (error) message_box(s, cp437("  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  "));
  draw_ruler(s);
}
