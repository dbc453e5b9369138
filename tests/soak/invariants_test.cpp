// The soak's invariants catch what they are meant to: each fault planted in a
// program at rest in the main menu breaks the invariant of its name.
#include "invariants.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/formula/recalculate.h"

#include "../scenario/harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Checks the checker: programs are brought to the main menu, damaged on purpose, and given to
// check_invariants, whose answer must name the damage. One table drives most of this: a row holds
// a plant function and the invariant expected, and the loop gives each row a Session of its own.
// Plants write straight into the state or the video memory, so nothing is redrawn and the two
// drift apart. The later tests cover the opposite risk, screens that differ for a good reason and
// must pass.
struct Planted {
  const char* fault;
  void (*plant)(Session& s);
  const char* invariant;      // nullptr: nothing is broken
  const char* seen = nullptr;  // what the report names, where several faults share an invariant
};

// The control row: if an untouched program failed, the other rows would prove nothing about their
// plants.
void nothing(Session&) {}

// The pass needs a reporter, and this one drops each call, so a reported error has no effect on
// the session.
struct QuietPass : RecalcReporter {
  void root_of_negative(double, int, int) override {}
  void progress_dot() override {}
  void overflow(int, int) override {}
  void error_mark(int, int) override {}
};

// A formula changed behind the set's back after a pass kept it: a write
// that was not counted.
void uncounted_change(Session& s) {
  State& st = s.state;
  st.working.at(3, 2).formula = "(1,1)*#2#";
  QuietPass quiet;
  // The pass must come before the change: it fills the current sheet's kept formulas with #2#,
  // which the cell then contradicts with #3#.
  recalculate_cells(st.working, quiet, &st.kept_formulas[static_cast<size_t>(st.current_sheet)]);
  // as_const picks the const at(), and the cast writes through its reference. The plain at() used
  // above would not do: the write has to go uncounted.
  const_cast<Cell&>(std::as_const(st.working).at(3, 2)).formula = "(1,1)*#3#";
}

// The check hands back a single broken invariant, so a plant that would upset a second one also
// adjusts whatever belongs to it.
const Planted kPlanted[] = {
    {"nothing planted", nothing, nullptr},
    {"a formula changed without a count", uncounted_change, "kept formulas as the cells hold them"},
    {"a display text one too wide", [](Session& s) { s.state.working.at(40, 3).display += ' '; },
     "display texts as wide as their columns"},
    {"a parked display text too short", [](Session& s) { s.state.parked.at(99, 7).display = "x"; },
     "display texts as wide as their columns"},
    {"an empty formula entry", [](Session& s) { s.state.working.at(5, 1).formula.clear(); }, "formula entries"},
    {"used columns wider than the screen",
     [](Session& s) {
       s.state.working.columns[8] = {1, 0, 80};
     },
     "columns"},
    {"78 characters of columns",
     [](Session& s) {
       s.state.working.columns[7].width = 12;
       // One more blank takes each text from 11 to 12 characters, to match the new width;
       // otherwise the display texts would be wrong too.
       for (int r = 1; r <= kLastRow; ++r) s.state.working.at(r, 7).display += ' ';
     },
     "widths within the screen"},
    {"a parked column of width 2",
     [](Session& s) {
       s.state.parked.columns[2].width = 2;
       // The texts are cut to the new width, so the width of 2 itself is the fault.
       for (int r = 1; r <= kLastRow; ++r) s.state.parked.at(r, 2).display.resize(2);
     },
     "columns"},
    {"18 decimals", [](Session& s) { s.state.working.columns[3].decimals = 18; }, "columns"},
    {"a start that does not follow the widths", [](Session& s) { s.state.working.columns[4].start = 40; },
     "column starts"},
    {"the cursor right of the used columns",
     [](Session& s) {
       // Width 0 ends the used columns before column 3, which leaves the cursor in column 5
       // outside them.
       s.state.working.columns[3].width = 0;
       s.state.cursor_column = 5;
     },
     "cursor inside the used columns"},
    {"the cursor on row 100", [](Session& s) { s.state.cursor_row = 100; }, "cursor within the sheet"},
    {"the window below row 99",
     [](Session& s) {
       s.state.window_top = 79;
       s.state.window_bottom = 100;
     },
     "window within bounds"},
    {"22 frozen rows", [](Session& s) { s.state.frozen_rows[0] = 22; }, "frozen rows below 22"},
    {"22 frozen rows in the other sheet", [](Session& s) { s.state.frozen_rows[1] = 22; }, "frozen rows below 22"},
    {"the cursor in a frozen row",
     [](Session& s) {
       s.state.frozen_rows[0] = 3;
       // Both positions are set to 2, so the cursor still agrees with its window row and only the
       // three frozen rows are violated.
       s.state.cursor_row = s.state.cursor_window_row = 2;
     },
     "cursor below the frozen rows"},
    {"rows frozen that the screen does not show",
     [](Session& s) {
       // Moves the cursor down past rows 1 to 3 first, or freezing them would break the cursor's
       // invariant instead of the screen's.
       s.run("<Down><Down><Down>");
       s.state.frozen_rows[0] = 3;
     },
     "video shows the state", "the sheet at row 2"},
    {"the cursor off its window row", [](Session& s) { s.state.cursor_window_row = 4; }, "cursor on its window row"},
    {"a current sheet neither A nor B", [](Session& s) { s.state.current_sheet = 2; }, "current sheet A or B"},
    {"the other sheet current without its marker", [](Session& s) { s.state.current_sheet = 1; },
     "video shows the state", "the sheet marker"},
    {"byte 0 in a cell on the screen", [](Session& s) { s.machine.video().put_char(12, 30, 0, cell_colours(s.state)); },
     "video characters"},
    {"a colour no role gives", [](Session& s) { s.machine.video().put_char(12, 30, ' ', attr(13, 5)); },
     "video attributes"},
    {"a second cell cursor left behind",
     [](Session& s) { s.machine.video().put(5, 14, std::string(11, ' '), cursor_colours(s.state)); },
     "video shows the state"},
    {"a cell shown that the sheet does not hold", [](Session& s) { s.state.working.at(3, 2).display[4] = 'x'; },
     "video shows the state"},
    {"a second scroll-bar thumb", [](Session& s) { s.machine.video().put_char(10, 80, 0xB1, thumb_colours(s.state)); },
     "video shows the state"},
    {"the menu bar of the other menu", [](Session& s) { s.machine.video().put(25, 2, "W", key_colours(s.state)); },
     "video shows the state"},
    {"a stale status line", [](Session& s) { s.state.working.at(1, 1).formula = ">Wert<"; }, "video shows the state"},
};

TEST(Invariants, EachPlantedFaultBreaksItsInvariant) {
  for (const Planted& p : kPlanted) {
    SCOPED_TRACE(p.fault);
    // A new program for each row, so that faults do not pile up.
    Session s;
    s.run("");
    p.plant(s);
    std::optional<Broken> broken = check_invariants(s.state, s.machine, false);
    if (p.invariant == nullptr) {
      EXPECT_FALSE(broken) << broken->invariant << ": " << broken->detail << "\n" << screen_dump(s.machine.video());
    } else {
      // Stops the whole test, later rows included, because the lines below dereference the result.
      ASSERT_TRUE(broken);
      EXPECT_EQ(broken->invariant, p.invariant) << broken->detail;
      if (p.seen != nullptr) {
        EXPECT_NE(broken->detail.find(p.seen), std::string::npos) << broken->detail;
      }
    }
  }
}

TEST(Invariants, TheScreenIsComparedOnlyWhereTheMenuReads) {
  Session s;
  s.run("");
  s.machine.video().put(20, 10, "stale", cell_colours(s.state));
  // Shows that the stray text is noticed at all; without this the two passes below would mean
  // nothing.
  ASSERT_TRUE(check_invariants(s.state, s.machine, false));
  // A message box may be open over the sheet.
  EXPECT_FALSE(check_invariants(s.state, s.machine, true));
  // A dialogue reads its keys.
  s.state.mouse_context = MouseContext::save_name;
  EXPECT_FALSE(at_rest(s.state, s.machine));
  // The box argument is false again, so here it is the mouse context alone that turns the screen
  // comparison off.
  EXPECT_FALSE(check_invariants(s.state, s.machine, false));
}

TEST(Invariants, TheEntryMenuIsAtRestWithItsOwnBar) {
  Session s;
  s.run("<F8>");
  // Asserted first because away from rest the screen is not compared, and the check below could
  // pass without looking at the bar.
  EXPECT_TRUE(at_rest(s.state, s.machine));
  std::optional<Broken> broken = check_invariants(s.state, s.machine, false);
  EXPECT_FALSE(broken) << broken->invariant << ": " << broken->detail << "\n" << screen_dump(s.machine.video());
}

TEST(Invariants, FileDeletionMayShowAKeyCodeInItsNameField) {
  Session s;
  s.run("<F6><F3>");
  std::optional<Broken> broken = check_invariants(s.state, s.machine, false);
  EXPECT_FALSE(broken) << broken->invariant << ": " << broken->detail;
  // The same byte 0 outside the name field, at row 24, column 50, must still be reported: the
  // exception covers the field, not the whole screen.
  s.machine.video().put_char(24, 50, 0, attr(0, 7));
  broken = check_invariants(s.state, s.machine, false);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->invariant, "video characters");
}

}  // namespace
