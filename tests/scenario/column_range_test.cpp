// The column range operations of the row and column menu: the position
// fields with their refusals and cancels, the moves, the messages and the
// formulas that follow.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "ui/menus/row_column_menu.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Used columns of these widths, 2 decimals.
void set_widths(Session& s, const std::vector<int>& widths) {
  CellSet& w = s.state.working;
  // The row numbers take screen columns 1 and 2, so the first cell starts at 3. Widths 11, 11, 5,
  // 11 give the starts 3, 14, 25 and 30.
  int start = 3;
  for (int c = 1; c <= kLastColumn; ++c) {
    // Columns behind the end of the list get width 0 and start 0, which makes them unused.
    int width = c <= static_cast<int>(widths.size()) ? widths[static_cast<size_t>(c - 1)] : 0;
    w.columns[c] = {width, 2, width > 0 ? start : 0};
    start += width;
    // The old contents go as well: a cell's text has to be as long as its column is wide.
    for (int r = 1; r <= kLastRow; ++r) w.at(r, c) = {std::string(static_cast<size_t>(width), ' '), kTextTag};
  }
}

struct PromptCase {
  const char* code;
  const char* first_field;  // row 25 while the first position is typed
  // The place of the first character, one column right of the "_" that opens the field.
  int typing_column;
  const char* second_field;  // after "5,2" is typed and confirmed
};

TEST(ColumnRanges, EachOperationShowsItsPromptAndReadsItsFieldsInTurn) {
  const std::vector<PromptCase> cases = {
      {"SE", "  Spalte einfügen: von _______ bis         ", 25, "  Spalte einfügen: von _5,2___ bis _______ "},
      {"SL", "  Spalte löschen: von _______ bis         ", 24, "  Spalte löschen: von _5,2___ bis _______ "},
      {"SK", " Spalte kopieren: 1. Bereich: von _______ bis           2. Bereich: ab       ", 36,
       " Spalte kopieren: 1. Bereich: von _5,2___ bis _______   2. Bereich: ab       "},
      {"ST", " Spalte tauschen: 1. Bereich: von _______ bis           2. Bereich: ab       ", 36,
       " Spalte tauschen: 1. Bereich: von _5,2___ bis _______   2. Bereich: ab       "},
  };
  for (const PromptCase& c : cases) {
    Session s;
    s.run("");
    // The first snapshot comes before the position is typed, the second after it is confirmed. Esc
    // then leaves before anything is moved.
    s.call(std::string(c.code) + "<Enter><snap>5,2<Enter><snap><Esc>", row_column_menu);
    const Video& first = s.machine.snapshots().at(0);
    std::string text = c.first_field;
    // Padded by the CP437 length, because an umlaut is two bytes in UTF-8 but one column on the
    // screen. With text.size() the row would come out one blank short.
    std::string expected = text + std::string(80 - cp437(text).size(), ' ');
    EXPECT_EQ(cp437_to_utf8(first.text(25, 1, 80)), expected) << c.code;
    EXPECT_EQ(first.cursor.col, c.typing_column) << c.code;
    EXPECT_EQ(first.at(25, 1).attr, bar_colours(s.state)) << c.code;
    // The "_" left of the cursor already belongs to the field and has its colours.
    EXPECT_EQ(first.at(25, c.typing_column - 1).attr, cell_colours(s.state)) << c.code;
    EXPECT_EQ(s.state.mouse_context, MouseContext::position) << c.code;
    std::string second = c.second_field;
    EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(1).text(25, 1, static_cast<int>(cp437(second).size()))), second)
        << c.code;
  }
  // The third field of copy and swap at column 73.
  Session s;
  s.run("");
  s.call("SK<Enter>5,2<Enter>6,2<Enter><snap><Esc>", row_column_menu);
  // Seven places, five to type in and one "_" on either side, then two blanks up to column 80.
  EXPECT_EQ(s.machine.snapshots().at(0).text(25, 72, 9), "_______  ");
  EXPECT_EQ(s.machine.snapshots().at(0).cursor.col, 73);
}

struct FieldCase {
  const char* keys;  // after the code; a field left empty cancels
  int beeps;
  // Whether the operation ran; the test expects changed cells and the modified flag exactly then.
  bool done;
};

TEST(ColumnRanges, AWrongPositionBeepsAndOnlyItsFieldIsAskedAgain) {
  const std::vector<FieldCase> cases = {
      {"5<Enter><Esc>", 1, false},                     // the comma is demanded in every field
      {"5,2<Enter>8<Enter><Esc>", 1, false},
      {"5,2<Enter>5,2<Enter><Esc>", 1, false},         // a range needs two rows
      {"5,2<Enter>8,3<Enter><Esc>", 1, false},         // and one column
      {"5,2<Enter>4,2<Enter><Esc>", 1, false},
      {"5,2<Enter>100,2<Enter><Esc>", 1, false},
      {"2,2<Enter><Esc>", 1, false},                   // row 2 is frozen
      {"5,0<Enter>5,5<Enter>0,2<Enter>5,<Enter>,2<Enter><Esc>", 5, false},
      {"5<Enter>5,2<Enter>8<Enter>8,2<Enter>", 2, true},  // the accepted fields keep their values
      {"<Enter>", 0, false},
      {"5,2<Enter><Enter>", 0, false},
  };
  for (const FieldCase& c : cases) {
    Session s;
    s.run("");
    // Four used columns, so that a position in column 5 is refused.
    set_widths(s, {11, 11, 11, 11});
    s.state.frozen_rows[0] = 2;
    put_text(s, 5, 2, "zwei");
    CellSet before = s.state.working;
    int beeps = s.machine.beeps();
    // Deleting moves cells to the left, so a completed run changes the sheet at least where "zwei"
    // stood.
    s.call(std::string("SL<Enter>") + c.keys, row_column_menu);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    EXPECT_EQ(s.state.working != before, c.done) << c.keys;
    EXPECT_EQ(s.state.current_flags().modified, c.done) << c.keys;
  }
}

TEST(ColumnRanges, TheThirdFieldWantsARowBelowTheFrozenRowsAndAUsedColumn) {
  // Column 5 is unused and row 2 is frozen, so both are refused. After "9,0" the field is asked
  // again and "9,4" completes the copy with one beep in total.
  const std::vector<FieldCase> cases = {
      {"9<Enter><Esc>", 1, false},
      {"9,5<Enter><Esc>", 1, false},
      {"2,4<Enter><Esc>", 1, false},
      {"9,0<Enter>9,4<Enter>", 1, true},
      {"<Esc>", 0, false},
  };
  for (const FieldCase& c : cases) {
    Session s;
    s.run("");
    set_widths(s, {11, 11, 11, 11});
    s.state.frozen_rows[0] = 2;
    put_text(s, 5, 2, "zwei");
    int beeps = s.machine.beeps();
    // The first two fields are answered correctly, so the keys of the case reach the third one.
    // Row 5 is the first row copied and lands on row 9.
    s.call(std::string("SK<Enter>5,2<Enter>6,2<Enter>") + c.keys, row_column_menu);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    EXPECT_EQ(shown(s, 9, 4), c.done ? "zwei" : "") << c.keys;
    // The copy marks the sheet before it asks.
    EXPECT_TRUE(s.state.current_flags().modified) << c.keys;
  }
}

TEST(InsertIntoColumnRange, CellsMoveRightAndTheFormulasFollowWithMessages) {
  Session s;
  s.run("");
  // Column 3 is narrow on purpose: "123.45" has six characters and keeps its last four behind "≈".
  set_widths(s, {11, 11, 5, 11});
  put_text(s, 5, 2, "zwei");
  put_number(s, 6, 2, "123.45");  // too wide for column 3
  put_text(s, 5, 4, "vier");
  put_text(s, 9, 2, "unten");
  // One reference to a cell that moves, one to a cell that is pushed out of the last used column
  // and one below the range.
  put_formula(s, 1, 1, "(5,2)+(5,4)+(9,2)");
  // Two boxes follow one another, first for the data and then for the formula, and each x answers
  // one.
  s.call("SE<Enter>5,2<Enter>8,2<Enter><snap>x<snap>x", row_column_menu);
  std::string fit = "  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), fit), fit);
  std::string mark = " Die Formel in Zelle  1,1  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(1), mark), mark);
  EXPECT_EQ(shown(s, 5, 2), "");
  EXPECT_EQ(shown(s, 5, 3), "zwei");
  EXPECT_EQ(shown(s, 6, 3), "≈3.45");
  EXPECT_EQ(shown(s, 5, 4), "");  // column 3 had nothing there; "vier" is lost
  EXPECT_EQ(shown(s, 9, 2), "unten");
  // (5,2) follows its cell to column 3. (5,4) would need the unused column 5, so its column alone
  // is marked. Row 9 is outside rows 5 to 8 and stays.
  EXPECT_EQ(formula_at(s, 1, 1), "(5,3)+(5,FEHLER)+(9,2)");
  EXPECT_TRUE(s.state.current_flags().modified);
  EXPECT_EQ(s.text(6, 25, 5), "zwei ");  // drawn again: row 5 on screen row 6
}

TEST(DeleteFromColumnRange, CellsMoveLeftAndTheLastColumnEmpties) {
  Session s;
  s.run("");
  set_widths(s, {11, 11, 11, 11});
  put_text(s, 5, 2, "zwei");
  put_text(s, 5, 3, "drei");
  put_text(s, 8, 4, "vier");
  put_formula(s, 20, 1, "(5,3)+(5,1)");
  // In rows 5 to 8 column 3 moves to 2 and column 4 to 3. "zwei" is overwritten, and column 4 has
  // nothing to take over.
  s.call("SL<Enter>5,2<Enter>8,2<Enter>", row_column_menu);
  EXPECT_EQ(shown(s, 5, 2), "drei");
  EXPECT_EQ(shown(s, 8, 3), "vier");
  EXPECT_EQ(shown(s, 8, 4), "");
  // (5,3) follows "drei" into column 2; (5,1) lies left of the deleted cells and stays.
  EXPECT_EQ(formula_at(s, 20, 1), "(5,2)+(5,1)");
}

TEST(CopyColumnRange, APastRow99IsShortenedAndTheCursorPagesToTheTarget) {
  Session s;
  s.run("");
  for (int r = 1; r <= 10; ++r) put_number(s, r, 1, std::to_string(r));
  put_formula(s, 2, 1, "(1,1)+(1,2)");
  // Ten rows from row 95 on would end at 104. Rows 95 to 99 take the first five and the rest is
  // dropped, which the box reports.
  s.call("SK<Enter>1,1<Enter>10,1<Enter>95,3<Enter><snap>x", row_column_menu);
  std::string message = "  Der Quellbereich kann nicht komplett in die Zielspalte kopiert werden  ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(shown(s, 95, 3), "1.00");
  // The formula moves by 94 rows and 2 columns, and so do both of its references.
  EXPECT_EQ(formula_at(s, 96, 3), "(95,3)+(95,4)");
  EXPECT_EQ(shown(s, 99, 3), "5.00");
  EXPECT_EQ(shown(s, 1, 1), "1.00");
  EXPECT_EQ(s.state.cursor_row, 95);
  EXPECT_EQ(s.state.cursor_column, 3);
  // Seven pages of 11 rows lead from 1 to 78; row 95 is then window row 95 - 78 + 1 = 18 and
  // screen row 19.
  EXPECT_EQ(s.state.window_top, 78);
  EXPECT_EQ(s.state.cursor_window_row, 18);
  EXPECT_EQ(s.text(19, 1, 2), "95");
}

TEST(CopyColumnRange, AnOverlappingCopyTakesTheValuesOfBeforeAndAShiftOffTheSheetIsTold) {
  Session s;
  s.run("");
  for (int r = 3; r <= 6; ++r) put_number(s, r, 2, std::to_string(r));
  s.call("SK<Enter>3,2<Enter>6,2<Enter>5,2<Enter>", row_column_menu);
  // Rows 5 and 6 are source and target at once. Copying in place from the top would repeat 3 and 4
  // in rows 7 and 8; the expected values are 3, 4, 5, 6.
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(shown(s, r, 2), std::to_string(r - 2) + ".00") << r;
  EXPECT_EQ(s.state.cursor_row, 5);

  Session off;
  off.run("");
  put_formula(off, 3, 1, "(1,7)");
  // The shift of one column would turn (1,7) into (1,8). Unlike the copy of a single cell, this
  // one keeps the old reference instead of writing FEHLER, and the message speaks of the data.
  off.call("SK<Enter>3,1<Enter>4,1<Enter>3,2<Enter><snap>x", row_column_menu);
  std::string message = "  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ";
  EXPECT_EQ(box_message(off.machine.snapshots().at(0), message), message);
  EXPECT_EQ(formula_at(off, 3, 2), "(1,7)");  // column 8 does not exist: the column stays
}

TEST(SwapColumnRanges, OverlappingRangesAreRefusedAndAskedAgain) {
  Session s;
  s.run("");
  for (int r = 3; r <= 8; ++r) put_text(s, r, 2, "Zeile " + std::to_string(r));
  put_formula(s, 1, 1, "(3,2)+(7,2)");
  // Four rows from 3 and four from 5 share rows 5 and 6. After the box the prompt starts at its
  // first field again, so all three positions are typed anew, this time for rows 3 to 4 and 7 to
  // 8.
  s.call("ST<Enter>3,2<Enter>6,2<Enter>5,2<Enter><snap>x<snap>3,2<Enter>4,2<Enter>7,2<Enter>", row_column_menu);
  std::string message = "  Die angegebenen Bereiche dürfen sich nicht überschneiden  ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(s.machine.snapshots().at(1).text(25, 1, 18), " Spalte tauschen: ");
  EXPECT_EQ(shown(s, 3, 2), "Zeile 7");
  EXPECT_EQ(shown(s, 4, 2), "Zeile 8");
  EXPECT_EQ(shown(s, 7, 2), "Zeile 3");
  EXPECT_EQ(shown(s, 8, 2), "Zeile 4");
  // Both references follow their cells to the other range.
  EXPECT_EQ(formula_at(s, 1, 1), "(7,2)+(3,2)");
  // A swap leaves the cursor where it was, whereas a copy takes it to the target.
  EXPECT_EQ(s.state.cursor_row, 1);

  Session shortened;
  shortened.run("");
  put_text(shortened, 99, 3, "unten");
  // Five rows do not fit from row 99 on, so one row is exchanged: cell 1,1 gets "unten" and cell
  // 99,3 the empty text of 1,1.
  shortened.call("ST<Enter>1,1<Enter>5,1<Enter>99,3<Enter><snap>x", row_column_menu);
  std::string cut = "  Ein kompletter Tausch von Quell- und Zielbereich ist nicht möglich  ";
  EXPECT_EQ(box_message(shortened.machine.snapshots().at(0), cut), cut);
  EXPECT_EQ(shown(shortened, 1, 1), "unten");
  EXPECT_EQ(shown(shortened, 99, 3), "");
}

}  // namespace
