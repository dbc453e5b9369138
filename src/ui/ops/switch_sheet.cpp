/*
 * Swaps the sheets before drawing, so the screen shows the new one.
 */
#include "ui/ops/switch_sheet.h"

#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

void switch_sheet(State& s) {
  exchange_sheets(s);
  draw_ruler(s);
  draw_sheet(s);
  draw_sheet_marker(s);
}
