// Number entry into the cursor cell: the fixed-width number field.
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

TEST(NumberEntry, TypedNumbersAreStoredAsTheirColumnShowsThem) {
  struct Case {
    const char* script;
    const char* display;
  } cases[] = {
      {"12,347<Enter>", "      12.35"},
      {"12.347<Enter>", "      12.35"},  // "." is typed as ","
      {"1,236<Enter>", "       1.24"},
      {"-5<Enter>", "      -5.00"},
      {"5-3<Enter>", "       5.00"},  // read from the left up to what cannot continue it
      {"<F8><Alt-W><Enter><F8>", "       0.00"},  // an empty field stores 0
      {"7<BS>8<Enter>", "       8.00"},
      {"1,2,3<Enter>", "       1.23"},  // a second comma is dropped
      {"1a2<Enter>", "      12.00"},   // so is anything that is no number character
      {"12345678<Enter>", " 1234567.00"},  // after 7 digits only the comma is accepted
  };
  for (const Case& c : cases) {
    Session s;
    s.run(c.script);
    EXPECT_EQ(s.state.working.at(1, 1).display, c.display) << c.script;
    EXPECT_EQ(s.state.working.at(1, 1).formula, ">Wert<") << c.script;
    EXPECT_TRUE(s.state.flags[0].modified) << c.script;
    EXPECT_FALSE(s.state.flags[0].calculated) << c.script;
  }
}

TEST(NumberEntry, TheFieldShowsWhatIsTyped) {
  Session s;
  s.run("7<snap>.<snap>");
  const Video& first = s.machine.snapshots()[0];
  EXPECT_EQ(cp437_to_utf8(first.text(25, 1, 80)),
            "   Wert: _7__________                                       (F9)=Taschenrechner ");
  EXPECT_EQ(first.cursor.col, 12);  // the field position after the first digit
  EXPECT_TRUE(first.cursor.visible);
  EXPECT_EQ(first.at(25, 11).attr, cell_colours(s.state));
  EXPECT_EQ(first.at(25, 1).attr, bar_colours(s.state));
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[1].text(25, 10, 12)), "_7,_________");
}

TEST(NumberEntry, EscLeavesTheCellUnchanged) {
  Session s;
  s.run("12<Enter>");
  s.state.flags[0] = {};
  s.run("99<Esc>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "      12.00");
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_EQ(s.text(25, 1, 7), " Laden ");  // back in the main menu
}

TEST(NumberEntry, TheFieldHoldsNoMoreThanTheCellShows) {
  Session s;
  s.run("");
  s.state.working.columns[1].decimals = 0;
  s.state.working.columns[1].width = 4;
  s.run("-1234<Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, " -12");
  EXPECT_EQ(s.machine.beeps(), 0);
}

TEST(NumberEntry, ABoxLineInTheCellStays) {
  Session s;
  s.run("");
  s.state.working.at(1, 1).display = cp437("│          ");
  s.run("3<Enter>");
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 1).display), "│      3.00");
}

TEST(EntryMenu, BarAndNumberEntryFromTheEntryMenu) {
  Session s;
  s.run("<F8>");
  EXPECT_EQ(s.row(25), " Wert Text Formel Grafik Kopieren Springen Radieren Übergeben      F5 F7 F9 F8  ");
  EXPECT_EQ(s.attr_at(25, 2), key_colours(s.state));
  EXPECT_EQ(s.attr_at(25, 53), key_colours(s.state));
  EXPECT_EQ(s.attr_at(25, 3), highlight_colours(s.state));
  s.run("<F8>4<Enter><Down>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "       4.00");
  EXPECT_EQ(s.state.cursor_row, 2);
  EXPECT_EQ(s.text(25, 3, 3), "ert");  // the entry menu stays
  s.run("<F8><F8>");
  EXPECT_EQ(s.text(25, 1, 7), " Laden ");
}

TEST(EntryMenu, SheetSwitchAndKeysThatDoNothingThere) {
  Session s;
  s.run("<F8><Ctrl-A><Ctrl-B><Alt-E><Alt-B>");
  EXPECT_EQ(s.state.letter(), 'B');
  EXPECT_FALSE(s.ended);  // Alt+E from the keyboard does nothing in the entry menu
  EXPECT_EQ(s.text(25, 3, 3), "ert");
}

}  // namespace
