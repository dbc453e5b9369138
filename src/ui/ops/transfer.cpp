/*
 * Prompts on row 25 for a source block and a target position, then copies from the working sheet
 * into the parked one. An abandoned input returns before anything is copied. Limits found while
 * planning are reported before the copy, which still runs after them.
 */
#include "ui/ops/transfer.h"

#include <optional>
#include <string>

#include "ui/ops/position_reader.h"
#include "ui/ops/prompt_line.h"
#include "engine/ops/transfer_block.h"
#include "platform/cp437.h"
#include "ui/screen/message_box.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void block_transfer(State& s) {
  const int target = 1 - s.sheet_index();
  const char letter = target == 0 ? 'A' : 'B';
  draw_prompt_line(s, 25,
                   cp437("  Quell-Datenblock:  von         bis           Ziel in Blatt [∙") + letter +
                       cp437("∙] ab:         "));
  for (int column : {27, 39, 73}) draw_field_marks(s, column, 7);

  std::optional<ColumnRanges> r = read_column_ranges(s, RangeCode::transfer, {27, 39, 73});
  if (!r) {
    // The editor's insert indicator goes with the prompt.
    s.machine.video().put(24, 76, "    ", bar_colours(s));
    return;
  }
  // The target's own frozen rows count here, not those of the sheet on screen.
  TransferPlan plan =
      plan_transfer({r->r1, r->c1, r->r2, r->c2, r->r3, r->c3}, used_columns(s.parked), s.frozen_rows[static_cast<size_t>(target)]);
  const std::string incomplete = cp437("  Der Quell-Datenblock kann nicht vollständig übertragen werden  ");
  if (plan.columns_cut) message_box(s, incomplete);
  if (plan.below_frozen)
    message_box(s, cp437("  Die Daten können nicht an die gewünschte Stelle übertragen werden  "));
  if (plan.rows_cut) message_box(s, incomplete);
  if (transfer_block(s.working, s.parked, plan.block))
    message_box(s, cp437("  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  "));
  // The flags belong to the target sheet, which is not current; clearing calculated makes
  // print_sheet recalculate it first once it is.
  s.flags[static_cast<size_t>(target)].modified = true;
  s.flags[static_cast<size_t>(target)].calculated = false;
  status_update(s);
}
