// Cursor movement and paging in the main menu.
#include <gtest/gtest.h>

#include "harness.h"
#include "ui/screen/palette.h"

namespace {

// Plays key scripts through the main loop and checks where the cursor and window end up and what
// the screen shows. A row of this table holds a name, the script, the number of frozen rows and
// the expected window top, cursor row, row within the window and column. The cursor row equals
// window top + window row - 1, and 22 rows fit, so the last window starts at 78 and shows row 99
// at its foot. Later tests change the state between two runs, and the second run carries on from
// there.
TEST(Navigation, KeysMoveTheCursorAndTheWindow) {
  // A page is 11 rows, so the tops run 1, 12, 23 up to 78. The cursor keeps its sheet row while
  // the new window still shows it, otherwise it goes to the nearest edge: at top 5 and row 24,
  // PgUp shows rows 1 to 22 and leaves the cursor on 22.
  expect_moves({
      {"down", "<Down><Down>", 0, {1, 3, 3, 1}},
      {"right and left", "<Right><Right><Right><Left>", 0, {1, 1, 1, 3}},
      {"right stops at the last used column", "<End><Right>", 0, {1, 1, 1, 7}},
      {"left stops at column 1", "<Left>", 0, {1, 1, 1, 1}},
      {"home", "<Right><Right><Home>", 0, {1, 1, 1, 1}},
      {"up at row 1 does nothing", "<Up>", 0, {1, 1, 1, 1}},
      {"down past window row 22 scrolls", "<Ctrl-End><Down>", 0, {2, 23, 22, 1}},
      {"ctrl+end goes to the window's last row", "<Ctrl-End>", 0, {1, 22, 22, 1}},
      {"ctrl+home goes to the window's first row", "<PgDn><Ctrl-End><Ctrl-Home>", 0, {12, 12, 1, 1}},
      {"row 99: down does nothing", "<Ctrl-PgDn><Down>", 0, {78, 99, 22, 1}},
      {"pgdn from the top: window 12 to 33", "<Down><Down><Down><Down><PgDn>", 0, {12, 12, 1, 1}},
      {"pgdn keeps a lower cursor on its row", "<Ctrl-End><PgDn>", 0, {12, 22, 11, 1}},
      {"pgdn at the last page does nothing", "<Ctrl-PgDn><PgDn>", 0, {78, 99, 22, 1}},
      {"pgdn to the end moves by what is left", "<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>", 0,
       {78, 78, 1, 1}},
      {"pgup at the top does nothing", "<PgUp>", 0, {1, 1, 1, 1}},
      {"pgup from top 5 to top 1, cursor on its row",
       "<Ctrl-End><Down><Down><Down><Down><Up><Up><Up><Up><Up><Up><PgUp>", 0, {1, 20, 20, 1}},
      {"pgup puts a cursor beyond the new window on its last row",
       "<Ctrl-End><Down><Down><Down><Down><Up><Up><PgUp>", 0, {1, 22, 22, 1}},
      {"ctrl+pgdn", "<Right><Ctrl-PgDn>", 0, {78, 99, 22, 1}},
      {"ctrl+pgup", "<Ctrl-PgDn><Right><Ctrl-PgUp>", 0, {1, 1, 1, 1}},
      {"ctrl+pgup below frozen rows", "<Ctrl-PgDn><Ctrl-PgUp>", 2, {1, 3, 3, 1}},
      {"up onto frozen rows does nothing", "<Up>", 2, {1, 3, 3, 1}},
      {"up below frozen rows scrolls", "<PgDn><Up>", 2, {11, 13, 3, 1}},
      {"pgdn lands below frozen rows", "<PgDn>", 2, {12, 14, 3, 1}},
  });
}

TEST(Navigation, StatusLineAndHighlightFollowTheCursor) {
  Session s;
  s.run("<Down><Right>");
  EXPECT_EQ(s.text(24, 8, 30), "Zei: 2 Spa: 2 Formel:>Text<   ");
  EXPECT_EQ(s.attr_at(3, 14), cursor_colours(s.state));
  EXPECT_EQ(s.attr_at(2, 3), cell_colours(s.state));  // the old place lost its highlight
  s.run("<Ctrl-PgDn><End>");
  EXPECT_EQ(s.text(24, 8, 13), "Zei:99 Spa: 7");
  EXPECT_EQ(s.text(23, 1, 2), "99");
  EXPECT_EQ(s.text(22, 80, 1), "▒");  // the last page puts the thumb on row 22
}

TEST(Navigation, ThumbFollowsTheWindowTop) {
  Session s;
  s.run("<Ctrl-End><Down>");  // window top 2: 2 / 3.9 rounds to 1
  // The bar begins on screen row 3, so an offset of 1 puts the thumb on row 4.
  EXPECT_EQ(s.text(4, 80, 1), "▒");
  EXPECT_EQ(s.text(3, 80, 1), " ");
}

TEST(Navigation, FrozenRowsStayOnScreenInTheKeyColours) {
  Session s;
  s.run("");
  s.state.working.at(1, 1).display = "Kopf       ";
  s.state.working.at(30, 1).display = "Zeile 30   ";
  s.state.frozen_rows[0] = 1;
  s.run("<PgDn><PgDn><Down><Down><Down><Down><Down><Down><Down>");
  EXPECT_EQ(s.text(2, 1, 13), " 1Kopf       ");
  EXPECT_EQ(s.attr_at(2, 3), frozen_colours(s.state));
  EXPECT_EQ(s.text(3, 1, 2), "24");  // window top 23 hides row 23 behind the frozen row
  // With window top 23, row 30 is the eighth window row, which is screen row 9 below the ruler.
  EXPECT_EQ(s.text(9, 1, 13), "30Zeile 30   ");
}

TEST(Navigation, OtherKeysChangeNothing) {
  Session s;
  s.run("<Down>");
  Video before = s.machine.video();
  // Ctrl+A belongs here because sheet A is already the current one.
  s.run("<Enter><Esc><Tab><F1><F3><Alt-X><Alt-Q><Ctrl-A><Ins><Del>");
  EXPECT_EQ(where(s.state), (Position{1, 2, 2, 1}));
  EXPECT_EQ(s.machine.video(), before);
}

TEST(Navigation, SheetsSwitchWithCtrlAAndCtrlBAndAltU) {
  struct Case {
    const char* script;
    char letter;
  } cases[] = {
      {"<Ctrl-B>", 'B'}, {"<Ctrl-A>", 'A'}, {"<Ctrl-B><Ctrl-B>", 'B'}, {"<Ctrl-B><Ctrl-A>", 'A'},
      {"<Alt-U>", 'B'},  {"<Alt-U><Alt-U>", 'A'},
  };
  for (const Case& c : cases) {
    Session s;
    s.run(c.script);
    EXPECT_EQ(s.state.letter(), c.letter) << c.script;
    EXPECT_EQ(s.text(24, 2, 5), std::string("[∙") + c.letter + "∙]") << c.script;
  }
}

TEST(Navigation, TheOtherSheetShowsItsOwnCells) {
  Session s;
  s.run("");
  s.state.parked.at(1, 1) = {"in B       ", ">Text<"};
  // Sheet B ends at column 6, so the cursor that End puts on column 7 of sheet A has to be pulled
  // back by the switch.
  s.state.parked.columns[7].width = 0;
  s.run("<End><Ctrl-B>");
  EXPECT_EQ(s.text(2, 3, 11), "in B       ");
  EXPECT_EQ(s.state.cursor_column, 6);
  EXPECT_EQ(s.text(1, 3, 66), "<    1    ><    2    ><    3    ><    4    ><    5    ><    6    >");
  EXPECT_EQ(s.text(1, 69, 11), "           ");
}

}  // namespace
