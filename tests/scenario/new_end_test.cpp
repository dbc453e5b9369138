// New and End, with the save question for sheets that have unsaved changes.
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Checks that New and End lose no unsaved changes without asking. End asks for each modified
// sheet, A before B, while New asks for the current sheet only. The tests set the modified flag
// directly, so a question appears without anything being typed, and a later run continues from the
// state so prepared. A run returns true once the program has ended and false when the script runs
// out first.
void modify(Session& s, int sheet) { s.state.flags[sheet].modified = true; }

TEST(End, WithoutChangesEndsAtOnceOnAPlainScreen) {
  Session s;
  EXPECT_TRUE(s.run("<Alt-E>"));
  EXPECT_EQ(s.exit_status, 0);
  EXPECT_EQ(s.row(1), std::string(80, ' '));
  EXPECT_EQ(s.attr_at(12, 40), kPlainColours);
}

TEST(End, AsksForSheetAFirstThenSheetB) {
  Session s;
  s.run("");
  modify(s, 0);
  modify(s, 1);
  // The script starts from sheet B to show that the order of the questions does not depend on the
  // current sheet. Both n and N count as the answer.
  EXPECT_TRUE(s.run("<Ctrl-B><Alt-E><snap>n<snap>N"));
  ASSERT_EQ(s.machine.snapshots().size(), 2u);
  // The question names the sheet it asks for.
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(11, 27, 29)), " ║   [∙A∙]  abspeichern?   ║ ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[1].text(11, 27, 29)), " ║   [∙B∙]  abspeichern?   ║ ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(9, 27, 29)), " ╔═════════════════════════╗ ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(13, 27, 29)), " ║    (J)a oder (N)ein     ║ ");
}

TEST(End, EscAtEitherQuestionCancelsTheEnd) {
  Session s;
  s.run("");
  modify(s, 0);
  modify(s, 1);
  EXPECT_FALSE(s.run("<Alt-E><Esc>"));
  // The sheet is drawn again over the box.
  EXPECT_EQ(s.text(11, 27, 29), std::string(29, ' '));
  EXPECT_EQ(s.attr_at(11, 27), cell_colours(s.state));
  // The n moves on to sheet B's question, and Esc there stops the end but does not undo the first
  // answer or return to sheet A.
  EXPECT_FALSE(s.run("<Alt-E>n<Esc>"));
  // N gave up sheet A's changes although nothing was written.
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_TRUE(s.state.flags[1].modified);
  EXPECT_EQ(s.state.letter(), 'B');
}

// J on a sheet that is not calculated: the recalculation before the save
// draws the sheet, and the question's box comes back while it is open.
TEST(End, TheQuestionBoxStaysWhileAnUncalculatedSheetIsSaved) {
  for (const char* command : {"<Alt-E>", "<Alt-N>"}) {
    Session s;
    s.run("");
    put_number(s, 1, 1, "4");
    put_formula(s, 2, 1, "(1,1)*#2#");
    modify(s, 0);
    // A cleared flag makes the save recalculate first, which gives 4 * 2 = 8.00 in the formula's
    // cell.
    s.state.flags[0].calculated = false;
    // The snapshot is taken while the save prompt is open, before Esc closes it.
    s.run(std::string(command) + "j<snap><Esc>");
    const Video& v = s.machine.snapshots().at(0);
    EXPECT_EQ(cp437_to_utf8(v.text(9, 27, 29)), " ╔═════════════════════════╗ ") << command;
    EXPECT_EQ(cp437_to_utf8(v.text(11, 27, 29)), " ║   [∙A∙]  abspeichern?   ║ ") << command;
    EXPECT_EQ(cp437_to_utf8(v.text(14, 27, 29)), " ╚═════════════════════════╝ ") << command;
    EXPECT_EQ(v.at(11, 27).attr, bar_colours(s.state)) << command;
    EXPECT_EQ(v.text(25, 1, 15), "  Abspeichern: ") << command;
    EXPECT_EQ(shown(s, 2, 1), "8.00") << command;
  }
}

TEST(End, OtherKeysAtTheQuestionAreIgnored) {
  Session s;
  s.run("");
  modify(s, 0);
  EXPECT_FALSE(s.run("<Alt-E>x<Enter><Down>"));
  EXPECT_TRUE(s.run("<Alt-E>j<Esc>N"));  // a cancelled save asks again
}

TEST(New, WithoutChangesToTheCurrentSheetClearsAtOnce) {
  Session s;
  s.run("");
  // Only the parked sheet is modified, so New on sheet A must not ask, and sheet B must keep its
  // flag.
  modify(s, 1);
  s.state.working.at(2, 1) = {"Text       ", ">Text<"};
  s.state.working.columns[1].decimals = 4;
  s.state.names = {"ALT", "ALT.CAL"};
  s.state.frozen_rows[0] = 2;
  s.run("<Alt-N><snap>");
  EXPECT_EQ(s.state.working.at(2, 1).display, std::string(11, ' '));
  // New empties the cells, names and frozen rows but leaves a column's decimals as they were set.
  EXPECT_EQ(s.state.working.columns[1].decimals, 4);
  EXPECT_EQ(s.state.frozen(), 0);
  EXPECT_EQ(s.state.names, SheetNames{});
  EXPECT_TRUE(s.state.flags[1].modified);
  EXPECT_TRUE(s.state.flags[0].calculated);
  EXPECT_EQ(s.text(3, 3, 11), std::string(11, ' '));
  EXPECT_EQ(s.text(24, 8, 13), "Zei: 1 Spa: 1");
}

TEST(New, AsksOnlyForTheCurrentSheet) {
  Session s;
  s.run("");
  s.state.working.at(5, 5) = {"Wichtig    ", ">Text<"};
  modify(s, 0);
  s.run("<Alt-N><Esc>");
  EXPECT_EQ(s.state.working.at(5, 5).display, "Wichtig    ");
  EXPECT_TRUE(s.state.flags[0].modified);
  s.run("<Alt-N>n");
  EXPECT_EQ(s.state.working.at(5, 5).display, std::string(11, ' '));
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_FALSE(s.ended);
}

TEST(New, RestoresTheStartLayout) {
  Session s;
  s.run("");
  s.state.working.columns[1].width = 20;
  // Column 1 grows from 11 to 20 characters, so the columns after it start 9 further right. Column
  // 7 would then start at 78 and run past the 80th character, hence its width of 0.
  for (int c = 2; c <= 7; ++c) s.state.working.columns[c].start += 9;
  s.state.working.columns[7].width = 0;
  s.run("<Down><Alt-N>");
  // Seven columns of 11 characters, the two marks on the left and the help mark fill the 80
  // characters again.
  EXPECT_EQ(s.row(1), "≡≡<    1    ><    2    ><    3    ><    4    ><    5    ><    6    ><    7    >?");
  EXPECT_EQ(s.state.cursor_row, 1);
}

}  // namespace
