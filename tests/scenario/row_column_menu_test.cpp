// The row and column menu: its bar, the two-letter code, freezing rows and
// the notice for freezing a column.
#include "ui/menus/row_column_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Puts the window and the cursor in agreeing positions without drawing anything. The window holds
// 22 rows, so top 12 gives bottom 33, and the row within the window counts from 1: row 15 there is
// window row 4.
void place_cursor(Session& s, int window_top, int row) {
  State& st = s.state;
  st.window_top = window_top;
  st.window_bottom = window_top + 21;
  st.cursor_row = st.previous_row = row;
  st.cursor_window_row = st.previous_window_row = row - window_top + 1;
}

// Exactly 70 columns wide, so the field for the code begins in column 71. In UTF-8 the umlauts
// take two bytes, so screen text has to go through cp437_to_utf8 before it is compared with this.
const std::string kBar = " Zeile Spalte   einfügen löschen kopieren tauschen sortieren fixieren ";

TEST(RowColumnMenu, ShowsItsWordsWithTheKeyLettersAndAFieldForTheCode) {
  Session s;
  s.run("");
  s.state.current_flags().calculated = true;
  s.call("<snap>Z<snap>e<snap><Esc>", row_column_menu);
  const Video& v = s.machine.snapshots().at(0);
  EXPECT_EQ(cp437_to_utf8(v.text(25, 1, 80)), kBar + "__" + "__" + std::string(6, ' '));
  // The columns of the first letters of the eight words, from Z in column 2 to f in column 62. A
  // change to the spacing of kBar moves them.
  for (int col : {2, 8, 17, 26, 34, 43, 52, 62}) EXPECT_EQ(v.at(25, col).attr, key_colours(s.state)) << col;
  for (int col : {1, 3, 16, 70, 80}) EXPECT_EQ(v.at(25, col).attr, highlight_colours(s.state)) << col;
  EXPECT_EQ(v.at(25, 71).attr, cell_colours(s.state));
  // The field keeps one blank place on its left: it starts in column 71, but the first letter goes
  // into column 72.
  EXPECT_EQ(v.cursor.col, 72);
  // With two letters the editor offers Return.
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(1).text(25, 71, 9)), "_Z__     ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(2).text(25, 71, 9)), "_Ze_(◄─┘)");
  // Esc leaves the menu; nothing has changed.
  EXPECT_TRUE(s.state.current_flags().calculated);
  EXPECT_EQ(s.state.help_topic, "#ZEILEN/SPALTENMENUE#");
}

// Covers one letter alone, a wrong first letter and a wrong second letter. The snapshot after
// Return must show the field emptied, and the calculated flag must survive because no operation
// was chosen.
TEST(RowColumnMenu, AnEntryThatIsNoCodeShowsTheMenuAgainWithoutABeep) {
  for (const char* entry : {"X", "XY", "E ", "ZX", "Z1"}) {
    Session s;
    s.run("");
    s.state.current_flags().calculated = true;
    int beeps = s.machine.beeps();
    s.call(std::string(entry) + "<Enter><snap><Esc>", row_column_menu);
    ASSERT_EQ(s.machine.snapshots().size(), 1u) << entry;
    EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(25, 1, 80)), kBar + "____" + std::string(6, ' '))
        << entry;
    EXPECT_EQ(s.machine.beeps(), beeps) << entry;
    EXPECT_TRUE(s.state.current_flags().calculated) << entry;
  }
}

TEST(RowColumnMenu, AcceptsTheCodeInSmallLetters) {
  Session s;
  s.run("");
  s.state.working.at(1, 1).display = "oben       ";
  // The cursor is on row 1, so rows 1 to 2 are inserted and the text moves down by two, from row 1
  // to row 3.
  s.call("ze<Enter>2<Enter>", row_column_menu);
  EXPECT_EQ(s.state.working.at(3, 1).display, "oben       ");
}

// The column range operations and sorting come with their own parts of the
// program; their codes are accepted and end the menu.
TEST(RowColumnMenu, EveryAcceptedCodeMarksTheSheetNotCalculated) {
  for (const char* code : {"SE", "SL", "SK", "ST", "ZS", "ss"}) {
    Session s;
    s.run("");
    s.state.current_flags().calculated = true;
    CellSet before = s.state.working;
    // Each operation asks for its range first; Esc there changes no cell.
    s.call(std::string(code) + "<Enter><Esc><Esc>", row_column_menu);
    // The flag falls as soon as the code is accepted, even though Esc then cancels the operation
    // and the cells stay equal.
    EXPECT_FALSE(s.state.current_flags().calculated) << code;
    EXPECT_EQ(s.state.working, before) << code;
  }
}

TEST(FreezeColumn, ShowsItsNoticeAndChangesNothing) {
  Session s;
  s.run("");
  CellSet before = s.state.working;
  s.machine.queue("SF<Enter><snap>x");
  // Called directly so that the test sees the menu return by itself: the x that answers the notice
  // is the last key it may need.
  EXPECT_NO_THROW(row_column_menu(s.state));
  const Video& v = s.machine.snapshots().at(0);
  EXPECT_EQ(cp437_to_utf8(v.text(25, 2, 79)),
            "Spalte fixieren:  Diese Funktion hat keine Bedeutung      -- Taste drücken --  ");
  EXPECT_EQ(v.at(25, 2).attr, bar_colours(s.state));
  EXPECT_FALSE(v.cursor.visible);
  EXPECT_EQ(s.state.working, before);
  EXPECT_EQ(s.state.frozen(), 0);
}

// With the cursor on row 4 and the window at the top of the sheet, 4 - 1 = 3 rows are frozen and
// the cursor stays where it was.
TEST(FreezeRows, FreezesTheRowsAboveTheCursor) {
  Session s;
  s.run("");
  s.state.working.at(2, 1).display = "Kopf       ";
  place_cursor(s, 1, 4);
  s.call("ZF<Enter><snap>s", row_column_menu);
  const Video& prompt = s.machine.snapshots().at(0);
  EXPECT_EQ(prompt.text(24, 64, 16), " (Esc) = Abbruch");
  EXPECT_EQ(prompt.text(25, 2, 79),
            "Zeile fixieren:   Fixierung setzen oder aufheben" + std::string(31, ' '));
  EXPECT_EQ(prompt.at(25, 2).attr, bar_colours(s.state));
  EXPECT_EQ(prompt.at(25, 20).attr, highlight_colours(s.state));
  // Columns 30 and 42 hold the s of "setzen" and the a of "aufheben", the two letters that answer
  // the prompt.
  EXPECT_EQ(prompt.at(25, 30).attr, key_colours(s.state));
  EXPECT_EQ(prompt.at(25, 42).attr, key_colours(s.state));
  EXPECT_EQ(s.state.mouse_context, MouseContext::freeze);

  EXPECT_EQ(s.state.frozen(), 3);
  EXPECT_EQ(s.state.frozen_rows[0], 3);
  EXPECT_EQ(s.state.cursor_row, 4);
  // The frozen rows are drawn in their own colours.
  EXPECT_EQ(s.text(3, 3, 11), "Kopf       ");
  // Sheet row r stands on screen row r + 1, so screen row 3 is frozen row 2, and screen row 5 is
  // row 4, the first one not frozen.
  EXPECT_EQ(s.attr_at(3, 3), frozen_colours(s.state));
  EXPECT_EQ(s.attr_at(5, 3), cell_colours(s.state));
}

// The window starts at row 12 here. S is still accepted without a beep and ends the prompt, but
// the count of frozen rows stays 0.
TEST(FreezeRows, NothingIsFrozenWhileTheWindowIsScrolled) {
  Session s;
  s.run("");
  place_cursor(s, 12, 15);
  int beeps = s.machine.beeps();
  s.call("ZF<Enter>x<Enter>S", row_column_menu);
  EXPECT_EQ(s.machine.beeps(), beeps + 2);  // x and Return are no answer
  EXPECT_EQ(s.state.frozen(), 0);
  EXPECT_EQ(s.state.frozen_rows[0], 0);
}

TEST(FreezeRows, AliftsTheFreezeAndEscLeavesIt) {
  for (const char* key : {"a", "A", "<Esc>"}) {
    Session s;
    s.run("");
    // The freeze is set directly in the state, so the test depends only on how the prompt lifts
    // it.
    s.state.frozen_rows[0] = 2;
    place_cursor(s, 1, 5);
    s.machine.queue(std::string("ZF<Enter>") + key);
    EXPECT_NO_THROW(row_column_menu(s.state)) << key;
    int expected = std::string(key) == "<Esc>" ? 2 : 0;
    EXPECT_EQ(s.state.frozen(), expected) << key;
    EXPECT_EQ(s.state.frozen_rows[0], expected) << key;
  }
}

}  // namespace
