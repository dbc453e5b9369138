// Formula input: the check sends the user back to the fault; a correct
// formula shows dots until Alt+C computes it.
#include <gtest/gtest.h>

#include "harness.h"
#include "platform/cp437.h"

namespace {

TEST(FormulaInput, ACorrectFormulaShowsDotsUntilRecalculated) {
  Session s;
  s.run("5<Enter><Down>7<Enter><Down>(1,1)+(2,1)*#2#<Enter>");
  EXPECT_EQ(s.state.working.at(3, 1).formula, "(1,1)+(2,1)*#2#");
  EXPECT_EQ(s.state.working.at(3, 1).display, " ..........");
  EXPECT_EQ(s.text(24, 8, 40), "Zei: 3 Spa: 1 Formel:(1,1)+(2,1)*#2#    ");
  EXPECT_FALSE(s.state.flags[0].calculated);
  s.run("<Alt-C>");
  EXPECT_EQ(s.state.working.at(3, 1).display, "      24.00");  // left to right: (5 + 7) * 2
  EXPECT_TRUE(s.state.flags[0].calculated);
  EXPECT_EQ(s.text(4, 3, 11), "      24.00");
}

TEST(FormulaInput, AFaultReopensTheFieldWithTheCursorOnIt) {
  struct Case {
    const char* typed;
    int cursor;  // screen column of the text cursor in the reopened field
    int beeps;
  } cases[] = {
      {"(1,1)+", 9 + 5, 0},       // the trailing operator
      {"(1,1)(2,2)", 9 + 5, 1},   // the second "(", with a beep for the missing operator
      {"(100,1)", 9 + 1, 0},      // the row number
      {"(1,26)", 9 + 3, 0},       // two after the start of the row number
      {"#1,5,5#", 9 + 4, 0},      // the second separator
      {"[(1,1)]>[(2,1)]", 9, 0},  // a conditional always at position 1
  };
  for (const Case& c : cases) {
    Session s;
    s.run(std::string(c.typed) + "<Enter><snap>");
    ASSERT_EQ(s.machine.snapshots().size(), 1u) << c.typed;
    const Video& v = s.machine.snapshots()[0];
    EXPECT_EQ(v.cursor.row, 25) << c.typed;
    EXPECT_EQ(v.cursor.col, c.cursor) << c.typed;
    EXPECT_EQ(s.machine.beeps(), c.beeps) << c.typed;
    EXPECT_EQ(s.state.working.at(1, 1).formula, ">Text<") << c.typed;  // nothing stored
  }
}

TEST(FormulaInput, TheCorrectedFormulaIsStoredWithItsDecimalPoint) {
  Session s;
  s.run("#1,5#+<Enter><Del><Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).formula, "#1.5#");
  s.run("<Down>(1,1+<Enter><Esc>");
  EXPECT_EQ(s.state.working.at(2, 1).formula, ">Text<");
}

TEST(FormulaInput, PointingThatScrolledTheWindowReturnsToTheFormulaCell) {
  Session s;
  s.run("(1,1)+<F2><PgDn><PgDn><Down><Right><Enter><Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).formula, "(1,1)+(24,2)");
  EXPECT_EQ(s.state.window_top, 1);
  EXPECT_EQ(s.state.cursor_row, 1);
  EXPECT_EQ(s.state.cursor_column, 1);
  EXPECT_EQ(s.text(2, 1, 13), " 1 ..........");
}

TEST(FormulaInput, ABoxLineStaysInFrontOfTheDots) {
  Session s;
  s.run("");
  s.state.working.at(1, 1).display = cp437("│          ");
  s.run("#2#<Enter>");
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 1).display), "│..........");
}

TEST(FormulaInput, AltFOffersTheCellsFormula) {
  Session s;
  s.run("#2#<Enter><F8><Alt-F>*#3#<Enter><F8><Alt-C>");
  EXPECT_EQ(s.state.working.at(1, 1).formula, "#2#*#3#");
  EXPECT_EQ(s.state.working.at(1, 1).display, "       6.00");
}

}  // namespace
