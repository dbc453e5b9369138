// The pocket calculator box over the sheet, and its result taken into the
// number field.
#include "ui/calculator/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

constexpr int kTop = 5;
constexpr int kBottom = 22;
constexpr int kWidth = 29;

struct CalculatorSession : Session {
  CalculatorSession() {
    run("");
    state.working.at(1, 1) = {"      10.00", ">Wert<"};
    before = machine.video();
  }

  // The calculator as the menus open it, on the cursor cell, with the keys of
  // the script; returns the value text.
  std::string open(std::string_view script) {
    std::string value;
    auto open_calculator = [&value](State& st) {
      value = calculator(st, calculator_call(st), calculator_start_value(st.cursor_cell()));
    };
    if (!call(script, open_calculator)) ADD_FAILURE() << "the calculator is still open after " << script;
    return value;
  }

  const Video& snap(size_t i) const { return machine.snapshots().at(i); }

  Video before;
};

// Rows 5 to 22 of the box at column left, as a person reads them.
std::vector<std::string> box_rows(const Video& v, int left) {
  std::vector<std::string> rows;
  for (int r = kTop; r <= kBottom; ++r) rows.push_back(cp437_to_utf8(v.text(r, left, kWidth)));
  return rows;
}

// Every cell outside the box at column left is as in the other video.
bool same_outside_box(const Video& a, const Video& b, int left) {
  for (int r = 1; r <= Video::kRows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      bool in_box = r >= kTop && r <= kBottom && c >= left && c < left + kWidth;
      if (!in_box && !(a.at(r, c) == b.at(r, c))) return false;
    }
  return true;
}

const std::string kBlankTape = "║                           ║";

TEST(Calculator, TheBoxShowsDisplayTapeAndKeys) {
  CalculatorSession s;
  EXPECT_EQ(s.open("<snap>5*2<Enter><snap><Esc>"), "30");  // the cell's 10 is the first summand
  std::vector<std::string> expected = {
      " (←)  (Esc)/(F9) = Ende  (→) ",
      "╔═══════════════════════════╗",
      "║ ┌───────────────────────┐ ║",
      "║ │                     30│ ║",
      "║ └───────────────────────┘ ║",
      "╟───┬───────────────────────╢",
      "║    5                      ║",
      "║  * 2                      ║",
      "║  = 30                     ║",
  };
  expected.resize(17, kBlankTape);
  expected.push_back("╚═══╧═══════════════════════╝");
  const Video& done = s.snap(1);
  EXPECT_EQ(box_rows(done, 50), expected);
  EXPECT_EQ(cp437_to_utf8(s.snap(0).text(8, 53, 23)), std::string(21, ' ') + "10");
  EXPECT_TRUE(same_outside_box(done, s.before, 50));

  const auto& colours = s.state.colours.calculator;  // configuration lines 20 to 23
  const uint8_t frame = attr(colours[2], colours[3]);
  const uint8_t display = attr(colours[0], colours[1]);
  EXPECT_NE(frame, display);
  EXPECT_EQ(done.at(6, 50).attr, frame);
  EXPECT_EQ(done.at(8, 52).attr, frame);
  EXPECT_EQ(done.at(8, 53).attr, display);
  EXPECT_EQ(done.at(8, 75).attr, display);
  EXPECT_EQ(done.at(8, 76).attr, frame);
  EXPECT_EQ(done.at(13, 55).attr, frame);  // the tape
  EXPECT_EQ(done.at(5, 50).attr, display);  // the key line
  EXPECT_EQ(done.at(22, 78).attr, frame);

  // The cursor waits behind the result on the current tape line.
  EXPECT_TRUE(done.cursor.visible);
  EXPECT_EQ(done.cursor.row, 13);
  EXPECT_EQ(done.cursor.col, 57);

  EXPECT_EQ(s.machine.video(), s.before);  // the sheet under the box, byte for byte
}

TEST(Calculator, LeavingWithTheCalculatorKeyMarksTheResult) {
  struct Case {
    const char* script;
    const char* value;
  } cases[] = {
      {"<Esc>", "10"},
      {"<F9>", "10*"},
      {"5*2<Enter><F9>", "30*"},
      {"c<F9>", "0*"},
      {"c1/3<Enter><Esc>", "0.333333333333333"},
      {"c99999999999*99999999999<Enter><Esc>", "9.9999999998E+21"},
  };
  for (const Case& c : cases) {
    CalculatorSession s;
    EXPECT_EQ(s.open(c.script), c.value) << c.script;
    EXPECT_EQ(s.machine.video(), s.before) << c.script;
  }
}

TEST(Calculator, StartsFromTheCursorCell) {
  struct Case {
    const char* display;
    const char* formula;
    const char* shown;
  } cases[] = {
      {"      10.00", ">Wert<", "10"},
      {"Hallo      ", ">Text<", "0"},
      {"       7   ", ">Text<", "0"},  // a text cell counts as 0 whatever it shows
      {" ..........", "(1,2)+#1#", "0"},  // not calculated yet
      {"│     12.50", ">Wert<", "12.5"},  // a box line is no part of the value
      {"≈      5.00", ">Wert<", "5"},
  };
  for (const Case& c : cases) {
    CalculatorSession s;
    Cell cell{cp437(c.display), c.formula};
    s.state.working.at(1, 1) = cell;
    s.machine.queue("<snap><F9>");
    calculator_from_menu(s.state);
    EXPECT_EQ(cp437_to_utf8(s.snap(0).text(8, 53, 23)), std::string(23 - std::string(c.shown).size(), ' ') + c.shown)
        << c.display;
    EXPECT_EQ(s.state.working.at(1, 1), cell) << c.display;  // from a menu the result is dropped
  }
}

TEST(Calculator, MovesBetweenItsTwoPositions) {
  CalculatorSession s;
  s.open("<Left><snap>1+<Left><snap><Right><snap><Right><snap><Esc>");
  const Video& left = s.snap(0);
  EXPECT_EQ(cp437_to_utf8(left.text(5, 4, kWidth)), " (←)  (Esc)/(F9) = Ende  (→) ");
  EXPECT_TRUE(same_outside_box(left, s.before, 4));  // the sheet came back where the box was
  EXPECT_EQ(cp437_to_utf8(s.snap(1).text(12, 4, kWidth)), "║  +                        ║");
  EXPECT_EQ(s.snap(1).cursor.col, 9);  // the input column moved with the box
  EXPECT_TRUE(same_outside_box(s.snap(1), s.before, 4));  // Left again does nothing
  const Video& right = s.snap(2);
  EXPECT_TRUE(same_outside_box(right, s.before, 50));
  EXPECT_EQ(box_rows(right, 50)[6], "║    1                      ║");  // the tape moved with it
  EXPECT_EQ(box_rows(right, 50)[7], "║  +                        ║");
  EXPECT_EQ(s.snap(3), right);  // Right again does nothing
  EXPECT_EQ(s.machine.video(), s.before);
}

TEST(Calculator, TheTapeScrollsUpWhenFull) {
  CalculatorSession s;
  s.open("c1+2+3+4+5+6+7+8+9+10+11<snap>+12<snap><Esc>");
  std::vector<std::string> full = box_rows(s.snap(0), 50);
  EXPECT_EQ(full[6], "║    1                      ║");
  EXPECT_EQ(full[16], "║  + 11                     ║");
  std::vector<std::string> scrolled = box_rows(s.snap(1), 50);
  EXPECT_EQ(scrolled[6], "║  + 2                      ║");  // the oldest line is gone
  EXPECT_EQ(scrolled[15], "║  + 11                     ║");
  EXPECT_EQ(scrolled[16], "║  + 12                     ║");
  EXPECT_EQ(scrolled[17], "╚═══╧═══════════════════════╝");
  EXPECT_EQ(s.snap(1).cursor.row, 21);
}

TEST(Calculator, AllClearEmptiesTapeAndDisplay) {
  CalculatorSession s;
  EXPECT_EQ(s.open("5*2<Enter>c<snap><Esc>"), "0");
  std::vector<std::string> rows = box_rows(s.snap(0), 50);
  EXPECT_EQ(rows[3], "║ │                      0│ ║");
  for (int i = 6; i <= 16; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)], kBlankTape) << i;
  EXPECT_EQ(s.snap(0).cursor.row, 11);
}

TEST(Calculator, TheMemoryStaysFromOneOpeningToTheNext) {
  CalculatorSession s;
  s.open("c5m+<snap><Esc>");
  EXPECT_EQ(box_rows(s.snap(0), 50)[5], "╟───┬─────────── Memory (+) ╢");
  EXPECT_EQ(s.snap(0).cursor.col, 53);  // an operator is due after the dropped 5
  EXPECT_EQ(s.state.calculator_memory, ExtendedReal::whole(5));

  // The mark is not shown at the next opening, but the memory is there.
  EXPECT_EQ(s.open("<snap>mr<F9>"), "5*");
  EXPECT_EQ(box_rows(s.snap(1), 50)[5], "╟───┬───────────────────────╢");
  s.open("m*<snap>mc<snap><Esc>");
  EXPECT_EQ(box_rows(s.snap(2), 50)[5], "╟───┬─────────── Memory (*) ╢");
  EXPECT_EQ(box_rows(s.snap(3), 50)[5], "╟───┬───────────────────────╢");
  EXPECT_EQ(s.state.calculator_memory, ExtendedReal{});
  EXPECT_EQ(s.machine.video(), s.before);
}

TEST(Calculator, TheKeyLineNamesTheCalculatorKey) {
  struct Case {
    int key;
    const char* line;
  } cases[] = {
      {9, " (←)  (Esc)/(F9) = Ende  (→) "},
      {10, " (←)  (Esc)/(F10)= Ende  (→) "},  // a three-character name keeps the width
  };
  for (const Case& c : cases) {
    CalculatorSession s;
    Key key = Key::function(c.key);
    s.state.settings.keys.calculator = key;
    EXPECT_EQ(s.open("<snap>" + std::string(c.key == 9 ? "<F9>" : "<F10>")), "10*");
    EXPECT_EQ(cp437_to_utf8(s.snap(0).text(5, 50, 30)), std::string(c.line) + " ");
  }
}

std::vector<std::string> help_topics;
void record_help(State& s) { help_topics.push_back(s.help_topic); }

TEST(Calculator, HelpFromTheCalculator) {
  CalculatorSession s;
  help_topics.clear();
  s.state.traps.help_viewer = record_help;
  s.state.help_topic = "#HAUPTMENUE#";
  EXPECT_EQ(s.open("<F4>5<snap><F1><Esc><snap>+<Esc>"), "15");
  EXPECT_EQ(help_topics, std::vector<std::string>{"#TASCHENRECHNER#"});  // the help key
  EXPECT_EQ(s.snap(0), s.snap(1));  // F1 showed the viewer, which put the box back
  EXPECT_EQ(s.state.help_topic, "#HAUPTMENUE#");
}

TEST(Calculator, AnOverflowBeepsAndKeepsTheValue) {
  CalculatorSession s;
  std::string script = "c9999999999999999999999*9999999999999999999999<Enter>";
  for (int i = 0; i < 230; ++i) script += "<Enter>";
  std::string value = s.open(script + "<Esc>");
  EXPECT_GE(s.machine.beeps(), 1);
  EXPECT_NE(value.find("E+49"), std::string::npos) << value;
}

// The number field hands over to the calculator and takes its result.
struct HandOver {
  const char* script;
  const char* display;
  int beeps;
};

TEST(CalculatorHandOver, TheResultGoesIntoTheNumberField) {
  const HandOver cases[] = {
      {"7<F9>12*2<Enter><F9><Enter>", "      44.00", 0},  // from the cell's 10, not from the 7
      {"7<F9>12*2<Enter><Esc><Enter>", "       7.00", 0},  // Esc keeps the typed digits
      {"7<F9>12*2<Enter><Esc>5<Enter>", "      75.00", 0},  // and the field goes on
      {"7<F9>1,5<Enter><F9>9<Enter>", "      11.50", 0},  // a result fills the field
      {"7<F9>c1,236<Enter><F9><Enter>", "       1.24", 0},
      {"7<F9>#<F9><Enter>", "     -10.00", 0},
      {"7<F9>123456789<Enter><F9><Enter>", "       0.00", 1},  // shortened with "≈", which reads as 0
      {"7<F9>100000000000*100000000000<Enter><F9>5<Enter>", "      75.00", 0},  // no fixed-point form
  };
  for (const HandOver& c : cases) {
    Session s;
    s.run("");
    s.state.working.at(1, 1) = {"      10.00", ">Wert<"};
    s.run(c.script);
    EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 1).display), c.display) << c.script;
    EXPECT_EQ(s.machine.beeps(), c.beeps) << c.script;
    EXPECT_EQ(s.text(25, 1, 7), " Laden ") << c.script;  // the entry ended
  }
}

TEST(CalculatorHandOver, FormattedWithTheColumnsDecimals) {
  Session s;
  s.run("");
  s.state.working.columns[1].decimals = 0;
  s.run("7<F9>2,5<Enter><F9><Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "          3");
  s.state.working.columns[2].decimals = 3;
  s.run("<Right>7<F9>12*2<Enter><F9><snap><Esc>");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(0).text(25, 10, 12)), "_24,000_____");
  EXPECT_EQ(s.state.working.at(1, 2).display, std::string(11, ' '));  // Esc: the cell keeps its text
}

TEST(CalculatorHandOver, TheScreenComesBackAsItWas) {
  Session s;
  s.run("7<snap><F9><snap><Esc><snap>");
  const Video& field = s.machine.snapshots()[0];
  const Video& open = s.machine.snapshots()[1];
  EXPECT_EQ(cp437_to_utf8(open.text(25, 61, 19)), std::string(19, ' '));  // the hint makes room
  EXPECT_EQ(open.at(25, 61).attr, bar_colours(s.state));
  EXPECT_EQ(cp437_to_utf8(open.text(25, 1, 22)), cp437_to_utf8(field.text(25, 1, 22)));
  EXPECT_EQ(s.machine.snapshots()[2], field);
  EXPECT_EQ(s.text(25, 61, 19), "(F9)=Taschenrechner");
}

}  // namespace
