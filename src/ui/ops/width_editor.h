#pragma once
#include "platform/key.h"
#include "ui/state/state.h"

// Changes the working widths and decimals column by column with the ruler
// as live feedback. Returns Return or Esc (also left in the answer); on Esc
// the widths are back as they were, the decimals are not.
Key width_editor(State& s);

// Alt+B: the width editor, then every cell fitted to the new layout (or the
// ruler of the restored widths), the sheet and the sheet marker.
void column_widths(State& s);
