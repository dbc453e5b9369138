// Text entry: the text goes into the cursor cell and runs on into the
// following cells of the row.
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/cp437.h"

namespace {

TEST(TextEntry, ALongTextFillsTheFollowingCells) {
  Session s;
  s.run("Umsatzsteuer-Voranmeldung<Enter>");  // 25 characters over columns of 11
  // The 25 characters split into 11, 11 and 3; the last piece is padded with 8 blanks to the full
  // column width.
  EXPECT_EQ(s.state.working.at(1, 1).display, "Umsatzsteue");
  EXPECT_EQ(s.state.working.at(1, 2).display, "r-Voranmeld");
  EXPECT_EQ(s.state.working.at(1, 3).display, "ung        ");
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(s.state.working.at(1, c).formula, ">Text<");
  // The cursor follows the text and stops on the last cell it filled.
  EXPECT_EQ(s.state.cursor_column, 3);
  EXPECT_EQ(s.state.cursor_row, 1);
  EXPECT_EQ(s.text(24, 8, 13), "Zei: 1 Spa: 3");
  EXPECT_TRUE(s.state.flags[0].modified);
  // Three columns of 11 stand side by side from screen column 3, so the pieces read as one text.
  EXPECT_EQ(s.text(2, 3, 33), "Umsatzsteuer-Voranmeldung        ");
}

TEST(TextEntry, TheFieldMarksWhereTheTextPassesIntoTheNextCell) {
  Session s;
  s.run("<End><Left>a<snap><Esc><Home>b<snap><Esc>");
  // From column 6 of 7: one marker, then the last column's 11 places.
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(25, 1, 30)), "Text: a_________▐___________  ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[1].text(25, 1, 32)), "Text: b_________▐__________▐____");
  // Seven columns of 11 would be 77 places, but the field begins behind the prompt at screen
  // column 7, and 73 places end it at column 79.
  EXPECT_EQ(s.state.edit.max_length, 73);
}

TEST(TextEntry, AShortTextLeavesTheNextCellsAlone) {
  Session s;
  // The first text fills cell 1 with "Ein langer " and cell 2 with the rest; the second fits into
  // cell 1 and must not blank cell 2.
  s.run("Ein langer Text hier<Enter><Home>kurz<Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "kurz       ");
  EXPECT_EQ(s.state.working.at(1, 2).display, "Text hier  ");
  EXPECT_EQ(s.state.cursor_column, 1);
}

TEST(TextEntry, EscOrAnEmptiedFieldChangesNothing) {
  Session s;
  s.run("abc<Esc>");
  EXPECT_EQ(s.state.working.at(1, 1).display, std::string(11, ' '));
  // Enter on an emptied field counts as a cancel, so the sheet is not marked as modified either.
  s.run("x<BS><Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, std::string(11, ' '));
  EXPECT_FALSE(s.state.flags[0].modified);
}

TEST(TextEntry, AltTOffersTheCellsTextForEditing) {
  Session s;
  // The typed letters land right behind "Wort": the field offers the text without its padding
  // blanks and with the cursor at its end.
  s.run("Wort<Enter><F8><Alt-T>chen<Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "Wortchen   ");
}

TEST(TextEntry, UmlautsAndSpaceStartTextEntry) {
  Session s;
  s.run(" Ärger<Enter><Down>ß<Enter>");
  // The cell holds one byte per character in code page 437, so the text is converted before it is
  // compared; the leading blank that opened the entry is kept.
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 1).display), " Ärger     ");
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(2, 1).display), "ß          ");
}

}  // namespace
