/*
 * Refits the working sheet, turns the list of unfit positions into at most one message, and
 * redraws the ruler afterwards.
 */
#include "ui/ops/fit_all_cells.h"

#include "engine/sheet/fit_cells.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/sheet_view.h"

void report_unfit_cells(State& s, const std::vector<CellPosition>& unfit) {
  if (!unfit.empty())
    message_box(s, cp437("  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  "));
}

void fit_all_cells(State& s) {
  report_unfit_cells(s, fit_cells(s.working));
  draw_ruler(s);
}
