// The calculate command on screen: "Ich rechne", the progress dots, the
// message boxes and the sheet drawn with the results.
#include "ui/formula/recalculate_dialog.h"

#include <gtest/gtest.h>

#include "harness.h"
#include "ui/files/save_question.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// The message of the box on rows 19 to 22, behind its left border.
std::string box_message(const Video& v, size_t length) {
  // The length counts screen columns, one CP437 byte each, not UTF-8 bytes: for a message with an
  // umlaut the caller has to pass the size of its CP437 form.
  return cp437_to_utf8(v.text(20, 6, static_cast<int>(length)));
}

TEST(Recalculate, ComputesTheSheetAndShowsItsProgress) {
  Session s;
  s.run("");
  put_formula(s, 1, 1, "#1#+#2#");
  // Row 30 is below the part of the sheet on screen, so its result is read from the working cells:
  // 3 * 2 = 6.
  put_formula(s, 30, 2, "(1,1)*#2#");
  s.state.current_flags().calculated = false;
  int beeps = s.machine.beeps();
  EXPECT_FALSE(recalculate(s.state));
  EXPECT_TRUE(s.state.current_flags().calculated);
  EXPECT_EQ(s.text(2, 3, 11), "       3.00");
  EXPECT_EQ(s.state.working.at(30, 2).display, "       6.00");
  EXPECT_EQ(s.text(25, 1, 15), "   Ich rechne  ");
  // One dot stands for three rows: 99 / 3 = 33 dots in columns 16 to 48, and blanks from column 49
  // on.
  EXPECT_EQ(s.text(25, 16, 33), std::string(33, '.'));
  EXPECT_EQ(s.text(25, 49, 31), std::string(31, ' '));
  EXPECT_EQ(s.attr_at(25, 1), bar_colours(s.state));
  EXPECT_EQ(s.attr_at(25, 48), bar_colours(s.state));
  EXPECT_FALSE(s.machine.video().cursor.visible);
  EXPECT_EQ(s.machine.beeps(), beeps);
}

TEST(Recalculate, AResultThatDoesNotFitBeepsOncePerCell) {
  Session s;
  s.run("");
  put_formula(s, 1, 1, "#1#/#0#");
  // 99999999 * 100 = 9999999900.00 has 13 characters, but behind the ≈ there is room for 10: the
  // leading digits go and 9999900.00 stays. The division by zero shows 0.00 behind the same mark.
  put_formula(s, 1, 2, "#99999999#*#100#");
  put_formula(s, 1, 3, "#1#");
  int beeps = s.machine.beeps();
  EXPECT_FALSE(recalculate(s.state));
  EXPECT_EQ(s.machine.beeps(), beeps + 2);
  EXPECT_EQ(s.text(2, 3, 33), "≈      0.00≈9999900.00       1.00");
}

TEST(Recalculate, StopsWithAMessageAtAnErrorMark) {
  Session s;
  s.run("");
  for (int r = 1; r <= 6; ++r) put_formula(s, r, 1, "#4#");
  s.state.working.at(5, 3).formula = "(FEHLER)+(1,1)";
  // Set beforehand, so that the false expected below can only come from the stopped run.
  s.state.current_flags().calculated = true;
  s.machine.queue("<snap>x");
  EXPECT_TRUE(recalculate(s.state));
  EXPECT_FALSE(s.state.current_flags().calculated);
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  const Video& box = s.machine.snapshots()[0];
  std::string message = "  'FEHLER' in Zelle  5,3  ";
  EXPECT_EQ(box_message(box, message.size()), message);
  EXPECT_EQ(cp437_to_utf8(box.text(20, 4 + 2 + static_cast<int>(message.size()), 1)), "║");
  // The cursor cell was drawn without its highlight; one dot after row 3.
  EXPECT_EQ(box.at(2, 3).attr, cell_colours(s.state));
  EXPECT_EQ(box.text(25, 14, 4), "  . ");
  // Rows before the mark are computed and the sheet is drawn over the box.
  EXPECT_EQ(s.text(6, 3, 11), "       4.00");
  // Row 6 comes after the mark, so it keeps its placeholder dots instead of a result.
  EXPECT_EQ(s.state.working.at(6, 1).display, " ..........");
  EXPECT_EQ(s.text(20, 3, 11), std::string(11, ' '));
}

TEST(Recalculate, ARootOfANegativeCellIsToldAndTheCalculationGoesOn) {
  Session s;
  s.run("");
  s.state.working.at(2, 1) = {"      -4.00", kValueTag};
  // The failed root counts as 0: the sum is 0 + 1 = 1.00, and row 8 after it is still computed.
  put_formula(s, 7, 2, "(√2,1)+#1#");
  put_formula(s, 8, 2, "#2#");
  s.machine.queue("<snap>x");
  EXPECT_FALSE(recalculate(s.state));
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  const Video& box = s.machine.snapshots()[0];
  std::string message = "  Wurzel von -4 in 2,1 nicht möglich !!  ";
  EXPECT_EQ(box_message(box, cp437(message).size()), message);
  EXPECT_EQ(box.text(25, 14, 5), "  .. ");  // the dots of rows 3 and 6
  EXPECT_EQ(s.state.working.at(7, 2).display, "       1.00");
  EXPECT_EQ(s.state.working.at(8, 2).display, "       2.00");
  EXPECT_TRUE(s.state.current_flags().calculated);
}

// J at the save question saves, which recalculates first: the question's
// box stays on screen meanwhile, and only there.
TEST(Recalculate, KeepsTheBoxOfTheQuestionToSaveWhenItRunsInsideIt) {
  for (bool inside : {true, false}) {
    Session s;
    s.run("");
    s.state.working.at(1, 1).formula = "(FEHLER)";
    s.state.current_flags() = {true, false};
    // The cursor cell lies under the box.
    State& st = s.state;
    st.cursor_row = st.previous_row = 9;
    st.cursor_window_row = st.previous_window_row = 9;
    st.cursor_column = st.previous_column = 3;
    if (inside) {
      s.call("j<snap>x", [](State& st) { save_question(st, SheetsAsked::current); });
    } else {
      s.call("<snap>x", [](State& st) { recalculate(st); });
    }
    ASSERT_EQ(s.machine.snapshots().size(), 1u);
    EXPECT_EQ(s.machine.snapshots()[0].text(10, 30, 7) == cp437("Möchten"), inside);
  }
}

}  // namespace
