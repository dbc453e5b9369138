#pragma once
// The invariants that hold whenever the program waits for its next event,
// checked against the run's state and the video.
//
// Everywhere (in every dialogue):
//   - the current sheet A or B; the window within rows 1 to 99, 22 rows
//     high; the frozen rows of each sheet 0 to 21;
//   - cursor and previous position inside rows 1 to 99, columns 1 to 25 and
//     window rows 1 to 22;
//   - in both sets the used columns at least 3 and at least decimals + 3
//     wide, together at most 77 characters, column 26 never used, 0 to 17
//     decimals;
//   - every video cell has an attribute the colour roles (or the fixed
//     colours of the error box, the file dialogues and the dark screen) make,
//     no byte 0 outside the name field of file deletion (which shows a
//     function key as its two-byte key code), the text cursor on the screen.
//
// At rest (the main or the entry menu reads its key, no message box can be
// open, no graphics screen is shown):
//   - every display text of a used column, in both sets, as wide as its
//     column; the column starts follow the widths; no formula entry empty;
//   - the cursor in a used column, below the frozen rows, on the window row
//     its sheet row is shown on;
//   - the video is exactly what the state draws: the ruler, the row numbers,
//     every cell of the window with the one cell cursor and the current
//     sheet's frozen rows in their colours, the scroll-bar thumb, the
//     current sheet's marker "[∙A∙]" or "[∙B∙]", the status line and the
//     menu bar of the menu that reads.
#include <optional>
#include <string>

#include "platform/headless/headless_machine.h"
#include "ui/state/state.h"

struct Broken {
  std::string invariant;  // the name the shrinker keeps to
  std::string detail;     // what was seen
};

// The main menu or the entry menu reads its key.
bool at_rest(const State& s, const HeadlessMachine& m);

// The first broken invariant. box_possible: a beep came since the last key
// from the keyboard, so a message box may be waiting for its key over the
// sheet; the comparison with the sheet is left out then.
std::optional<Broken> check_invariants(const State& s, const HeadlessMachine& m, bool box_possible);

// The 25 rows of the video as a person reads them, for a failure report.
std::string screen_dump(const Video& v);
