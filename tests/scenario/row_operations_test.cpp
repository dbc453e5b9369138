// The row operations of the row and column menu: insert, delete, copy and
// swap rows, with their prompts, the range checks, the data-loss warning
// and the formulas of the sheet following the moved rows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/formula/recalculate_dialog.h"
#include "harness.h"
#include "ui/menus/row_column_menu.h"
#include "ui/ops/cell_copy.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Moves only the cursor and derives its window row from the present window top. The window is not
// paged, so with the top at row 1 the window row equals the sheet row.
void place_cursor(Session& s, int row) {
  State& st = s.state;
  st.cursor_row = st.previous_row = row;
  st.cursor_window_row = st.previous_window_row = row - st.window_top + 1;
}

// A row counts as empty when columns 1 to 7 each hold eleven blanks and the text tag. A blank
// display with a formula behind it does not pass. Column 8 is left out because the row operations
// do not touch it.
bool row_is_empty(Session& s, int r) {
  for (int c = 1; c <= 7; ++c)
    if (s.state.working.at(r, c) != Cell{std::string(11, ' '), kTextTag}) return false;
  return true;
}

// Rows 10 to 12 are three new rows, so everything from row 10 on moves down by three: the 4 goes
// to row 13 and the formula from row 30 to row 33. Its reference to row 10 becomes row 13, while
// the one to row 9, above the insertion, stays.
TEST(InsertRows, EmptyRowsFromTheCursorRowAndTheFormulasFollow) {
  Session s;
  s.run("");
  put_number(s, 10, 1, "4");
  put_text(s, 11, 1, "Miete");
  put_formula(s, 30, 2, "(10,1)+(9,1)");
  put_text(s, 10, 8, "hidden", 11);  // column 8 is not used
  place_cursor(s, 10);
  s.call("ZE<Enter><snap>12<Enter>", row_column_menu);

  const Video& prompt = s.machine.snapshots().at(0);
  EXPECT_EQ(cp437_to_utf8(prompt.text(25, 1, 52)), "   Zeile(n) einfügen: von Zeile  10  bis Zeile ____ ");
  EXPECT_EQ(prompt.text(25, 64, 17), " (Esc) = Abbruch ");
  EXPECT_EQ(prompt.at(25, 1).attr, bar_colours(s.state));
  EXPECT_EQ(prompt.at(25, 48).attr, cell_colours(s.state));
  EXPECT_EQ(prompt.cursor.col, 49);  // 47 + the two digits of row 10

  for (int r = 10; r <= 12; ++r) EXPECT_TRUE(row_is_empty(s, r)) << r;
  EXPECT_EQ(s.state.working.at(13, 1).display, "       4.00");
  EXPECT_EQ(s.state.working.at(14, 1).display, "Miete      ");
  EXPECT_EQ(formula_at(s, 33, 2), "(13,1)+(9,1)");
  // The cell in the unused column 8 stays in row 10 while its neighbours move.
  EXPECT_EQ(s.state.working.at(10, 8).display, "hidden     ");
  EXPECT_EQ(s.state.cursor_row, 10);
  EXPECT_TRUE(s.state.current_flags().modified);
  EXPECT_FALSE(s.state.current_flags().calculated);
  EXPECT_EQ(s.text(14, 3, 11), "       4.00");  // drawn again: row 13 on screen row 14
}

// Row 4 lies before cursor row 5, so the entry is refused with one beep and the field comes back
// empty. Esc then leaves both the cells and the modified flag as they were.
TEST(InsertRows, ALastRowBeforeTheCursorRowBeepsAndAsksAgain) {
  Session s;
  s.run("");
  put_number(s, 5, 1, "1");
  CellSet before = s.state.working;
  place_cursor(s, 5);
  int beeps = s.machine.beeps();
  s.call("ZE<Enter>4<Enter><snap><Esc>", row_column_menu);
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(0).text(25, 1, 51)),
            "   Zeile(n) einfügen: von Zeile  5  bis Zeile ____ ");
  EXPECT_EQ(s.state.working, before);
  EXPECT_FALSE(s.state.current_flags().modified);
}

TEST(InsertRows, NothingHappensOnRow99) {
  Session s;
  s.run("");
  place_cursor(s, 99);
  s.machine.queue("ZE<Enter>");
  // No prompt reads a key: the menu ends at once.
  EXPECT_NO_THROW(row_column_menu(s.state));
  EXPECT_FALSE(s.state.current_flags().modified);
}

// One way of answering the warning. Some cases begin with a key that is no answer, to show that
// the warning keeps waiting for J or N in either case.
struct WarningCase {
  const char* answer;  // keys read by the warning
  bool cancelled;
};

// Inserting rows 50 to 52 would push row 97 to row 100, past the last row 99, and row 97 holds
// text. That is what brings up the warning. J cancels the insertion and N carries it out.
TEST(InsertRows, TheDataLossWarningLetsTheUserCancelOrGoOn) {
  const std::vector<WarningCase> cases = {{"J", true}, {"xj", true}, {"N", false}, {"<Enter>n", false}};
  for (const WarningCase& c : cases) {
    Session s;
    s.run("");
    put_text(s, 97, 2, "Rest");
    // The formula stands above the insertion, so it keeps its place in row 5, and only its
    // reference to row 97 is affected.
    put_formula(s, 5, 1, "(97,2)+(4,1)");
    CellSet before = s.state.working;
    place_cursor(s, 50);
    int beeps = s.machine.beeps();
    // The last x closes the message box about the formula, which appears only when the insertion
    // goes on.
    s.call(std::string("ZE<Enter>52<Enter><snap>") + c.answer + "<snap>x", row_column_menu);

    const Video& warning = s.machine.snapshots().at(0);
    EXPECT_EQ(cp437_to_utf8(warning.text(24, 1, 80)),
              " ACHTUNG: Am Tabellenende würden Daten verloren gehen!    Aktion abbrechen  J/N ");
    EXPECT_EQ(warning.at(24, 40).attr, bar_colours(s.state));
    EXPECT_FALSE(warning.cursor.visible);
    // Afterwards the sheet marker stands on row 24 again.
    const Video& after = c.cancelled ? s.machine.video() : s.machine.snapshots().at(1);
    EXPECT_EQ(cp437_to_utf8(after.text(24, 2, 6)), "[∙A∙] ");
    if (c.cancelled) {
      EXPECT_EQ(s.state.working, before) << c.answer;
      // The x in "xj" adds no beep, so a wrong key at the warning is passed over silently.
      EXPECT_EQ(s.machine.beeps(), beeps + 1) << c.answer;  // only the warning's own
    } else {
      // Rows 97 to 99 are lost; the reference to row 97 cannot follow.
      EXPECT_TRUE(row_is_empty(s, 97)) << c.answer;
      EXPECT_EQ(formula_at(s, 5, 1), "(FEHLER)+(4,1)") << c.answer;
      std::string message = " Die Formel in Zelle  5,1  kann nicht korrekt angepaßt werden ";
      EXPECT_EQ(box_message(s.machine.snapshots().at(1), message), message) << c.answer;
      EXPECT_EQ(s.machine.beeps(), beeps + 2) << c.answer;  // the warning and the message box
      // The mark stops every recalculation at that cell until it is corrected.
      s.machine.queue("x");
      // A true result means that the calculation was stopped by an error. The queued x answers the
      // message this brings up.
      EXPECT_TRUE(recalculate(s.state));
    }
  }
}

// Deleting rows 5 to 7 moves the rest up by three: row 8 becomes row 5 and row 99 becomes row 96,
// leaving 97 to 99 empty. In the formula (9,2) becomes (6,2), but (6,2) pointed into the deleted
// rows and is marked instead.
TEST(DeleteRows, TheRowsBelowMoveUpAndMarkedReferencesAreTold) {
  Session s;
  s.run("");
  // Each row holds its own number, so the value found after the deletion tells which row it came
  // from.
  for (int r = 4; r <= 8; ++r) put_number(s, r, 2, std::to_string(r).c_str());
  put_text(s, 99, 1, "Ende");
  put_formula(s, 1, 1, "(6,2)+(9,2)");
  place_cursor(s, 5);
  s.call("ZL<Enter><snap>7<Enter><snap>x", row_column_menu);

  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(0).text(25, 1, 51)),
            "   Zeile(n) löschen: von Zeile  5  bis Zeile ____  ");
  // One column less than for inserting from a row of one digit, since "löschen" is a letter
  // shorter than "einfügen".
  EXPECT_EQ(s.machine.snapshots().at(0).cursor.col, 47);
  std::string message = " Die Formel in Zelle  1,1  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(1), message), message);

  EXPECT_EQ(s.state.working.at(4, 2).display, "       4.00");
  EXPECT_EQ(s.state.working.at(5, 2).display, "       8.00");
  EXPECT_EQ(s.state.working.at(96, 1).display, "Ende       ");
  for (int r = 97; r <= 99; ++r) EXPECT_TRUE(row_is_empty(s, r)) << r;
  EXPECT_EQ(formula_at(s, 1, 1), "(FEHLER)+(6,2)");
  EXPECT_EQ(s.state.cursor_row, 5);
  EXPECT_TRUE(s.state.current_flags().modified);
}

// Rows 1 to 3 go. A range that lies wholly inside them is replaced by the mark, while one that
// reaches further is cut to its surviving rows: 2 to 10 keeps 4 to 10, which are now 1 to 7.
TEST(DeleteRows, ARangeTermOverTheDeletedRowsIsToldWithItsOwnMessage) {
  Session s;
  s.run("");
  put_formula(s, 20, 3, "(2,3+3,3)");   // none of its rows survive
  put_formula(s, 21, 3, "(2,3+10,3)");  // rows 4 to 10 survive
  place_cursor(s, 1);
  s.call("ZL<Enter>3<Enter><snap>x", row_column_menu);
  // The message names the cell at its new place: the formula from row 20 is now in row 17.
  std::string message = " Der Summenbefehl in Zelle  17,3  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(formula_at(s, 17, 3), "(FEHLER)");
  EXPECT_EQ(formula_at(s, 18, 3), "(1,3+7,3)");
}

// The check the lead runs by hand: three numbers and their sum, a row
// inserted above them, and the sum is still right.
TEST(InsertRows, ASumStaysRightWhenARowGoesInAboveItsNumbers) {
  Session s;
  // Each entry is followed by Down, so the sum is typed in row 4. Three times Up brings the cursor
  // back to row 1, where the insertion has to begin.
  s.run("1<Enter><Down>2<Enter><Down>3,5<Enter><Down>(1,1+3,1)<Enter><Up><Up><Up>");
  ASSERT_EQ(s.state.cursor_row, 1);
  s.call("ZE<Enter>1<Enter>", row_column_menu);
  // Both ends of the range move with the numbers, from rows 1 to 3 to rows 2 to 4. The new empty
  // row 1 stays outside the sum.
  EXPECT_EQ(formula_at(s, 5, 1), "(2,1+4,1)");
  // Inserting only moves cells and clears the calculated flag, so the sum is worked out anew here:
  // 1 + 2 + 3.5 = 6.50. False means that no error stopped it.
  EXPECT_FALSE(recalculate(s.state));
  EXPECT_EQ(s.state.working.at(5, 1).display, "       6.50");
}

// One run through the three fields that copying and swapping share: first source row, last source
// row and first target row. The swap test below uses it too.
struct CopyCase {
  const char* keys;  // the three fields after the code
  int beeps;         // refusals before the fields were accepted or Esc
  int target;        // 0: refused and cancelled
};

// The block of rows 3 to 5 needs three target rows that do not touch it. Target 1 would cover rows
// 1 to 3 and is refused, target 6 begins just after the source and is accepted.
TEST(CopyRows, TargetsThatOverlapTheSourceOrPassRow99AreRefused) {
  const std::vector<CopyCase> cases = {
      {"3<Enter>5<Enter>4<Enter><Esc>", 1, 0},  // target inside the source
      {"3<Enter>5<Enter>1<Enter><Esc>", 1, 0},  // target block 1 to 3 ends inside the source
      {"3<Enter>5<Enter>6<Enter>", 0, 6},
      {"3<Enter>5<Enter>20<Enter>", 0, 20},
      {"90<Enter>95<Enter>96<Enter><Esc>", 1, 0},  // 96 + 5 is beyond 99
      {"0<Enter><Esc>", 1, 0},
      {"5<Enter>3<Enter><Esc>", 1, 0},  // the end before the start
      {"3<Enter><Esc>", 0, 0},
  };
  for (const CopyCase& c : cases) {
    Session s;
    s.run("");
    for (int r = 3; r <= 5; ++r) put_number(s, r, 1, std::to_string(r).c_str());
    CellSet before = s.state.working;
    place_cursor(s, 2);
    int beeps = s.machine.beeps();
    s.call(std::string("ZK<Enter>") + c.keys, row_column_menu);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    if (c.target == 0) {
      EXPECT_EQ(s.state.working, before) << c.keys;
      // A cancelled copy leaves the cursor on row 2, whereas an accepted one moves it to the first
      // target row.
      EXPECT_EQ(s.state.cursor_row, 2) << c.keys;
      continue;
    }
    for (int k = 0; k <= 2; ++k)
      EXPECT_EQ(s.state.working.at(c.target + k, 1), before.at(3 + k, 1)) << c.keys << " row " << c.target + k;
    EXPECT_EQ(s.state.working.at(3, 1), before.at(3, 1));
    EXPECT_EQ(s.state.cursor_row, c.target) << c.keys;
  }
}

// Rows 3 and 4 go to rows 50 and 51, a shift of 47 that is added to each row reference in the
// copies: (2,1) becomes (49,1) and (1,1) becomes (48,1). This also holds for references to rows
// outside the copied block. The source formulas keep their text.
TEST(CopyRows, TheCopiedFormulasShiftAndTheCursorPagesToTheTarget) {
  Session s;
  s.run("");
  put_formula(s, 3, 2, "(2,1)*(3,2)");
  put_formula(s, 4, 1, "(1,1)");
  place_cursor(s, 1);
  s.call("ZK<Enter><snap>3<Enter>4<Enter>50<Enter>", row_column_menu);
  const Video& prompt = s.machine.snapshots().at(0);
  EXPECT_EQ(prompt.text(25, 1, 80),
            " Zeile(n) kopieren:   Quellzeile(n) von ____ bis ____   -  Zielzeile(n) ab ____ ");
  EXPECT_EQ(prompt.cursor.col, 42);
  EXPECT_EQ(formula_at(s, 50, 2), "(49,1)*(50,2)");
  EXPECT_EQ(formula_at(s, 51, 1), "(48,1)");
  EXPECT_EQ(formula_at(s, 3, 2), "(2,1)*(3,2)");
  // Row 50 is below the window: the window pages so that its top is row 45.
  EXPECT_EQ(s.state.cursor_row, 50);
  EXPECT_EQ(s.state.window_top, 45);
  EXPECT_EQ(s.state.window_bottom, 66);
  // The top is 50 - 5 = 45 and the bottom 45 + 21 = 66, which puts row 50 in window row 6 and so
  // on screen row 7.
  EXPECT_EQ(s.state.cursor_window_row, 6);
  EXPECT_EQ(s.text(7, 1, 2), "50");
  EXPECT_TRUE(s.state.current_flags().modified);
}

// Copying row 5 to row 2 shifts references by -3. Row 1 would become row -2 and is marked, row 5
// becomes row 2.
TEST(CopyRows, AReferenceThatWouldLeaveTheSheetIsMarked) {
  Session s;
  s.run("");
  put_formula(s, 5, 1, "(1,1)+(5,2)");
  s.call("ZK<Enter>5<Enter>5<Enter>2<Enter><snap>x", row_column_menu);
  EXPECT_EQ(formula_at(s, 2, 1), "(FEHLER)+(2,2)");
  std::string message = " Die Formel in Zelle  2,1  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(s.state.cursor_row, 2);
  EXPECT_EQ(s.state.window_top, 1);  // row 2 is in the window: no paging
}

// Rows 3 and 4 change places with rows 10 and 11. A formula that moves has its references shifted
// by the distance of 7, as in a copy: (11,1) becomes (18,1), although row 11 itself goes to row 4.
TEST(SwapRows, ExchangesTheBlocksAndTheirFormulasFollow) {
  Session s;
  s.run("");
  put_text(s, 3, 1, "drei");
  put_formula(s, 4, 2, "(3,1)+(11,1)");
  put_text(s, 10, 1, "zehn");
  put_formula(s, 20, 1, "(3,1)");
  s.call("ZT<Enter><snap>3<Enter>4<Enter>10<Enter>", row_column_menu);
  EXPECT_EQ(s.machine.snapshots().at(0).text(25, 1, 20), " Zeile(n) tauschen: ");
  EXPECT_EQ(s.state.working.at(3, 1).display, "zehn       ");
  EXPECT_EQ(s.state.working.at(10, 1).display, "drei       ");
  EXPECT_EQ(formula_at(s, 11, 2), "(10,1)+(18,1)");
  // Row 11 was empty, and its text cell has arrived in row 4.
  EXPECT_EQ(formula_at(s, 4, 2), ">Text<");
  EXPECT_EQ(formula_at(s, 20, 1), "(3,1)");  // outside the blocks: not changed
  EXPECT_EQ(s.state.cursor_row, 10);
}

// With two rows frozen, row 3 is the first one allowed. A frozen first source row is refused in
// its own field, and a frozen target row in the last one.
TEST(SwapRows, FrozenRowsCanNeitherBeSwappedNorBeTheTarget) {
  const std::vector<CopyCase> cases = {
      {"2<Enter><Esc>", 1, 0},
      {"5<Enter>5<Enter>1<Enter><Esc>", 1, 0},
      {"5<Enter>5<Enter>2<Enter><Esc>", 1, 0},
      {"5<Enter>5<Enter>3<Enter>", 0, 3},
  };
  for (const CopyCase& c : cases) {
    Session s;
    s.run("");
    s.state.frozen_rows[0] = 2;
    put_text(s, 5, 1, "fünf");
    CellSet before = s.state.working;
    place_cursor(s, 6);
    int beeps = s.machine.beeps();
    s.call(std::string("ZT<Enter>") + c.keys, row_column_menu);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    if (c.target == 0) {
      EXPECT_EQ(s.state.working, before) << c.keys;
    } else {
      EXPECT_EQ(s.state.working.at(3, 1), before.at(5, 1)) << c.keys;
      // Unlike a copy, the swap brings the old content of the target, here an empty row, back to
      // the source.
      EXPECT_EQ(s.state.working.at(5, 1), before.at(3, 1)) << c.keys;
    }
  }
}

// The adjustments that the column range operations, cell copy and sorting
// run in the engine are told the same way.
TEST(AdjustmentMessages, EveryMarkOfAColumnAdjustmentGetsItsOwnBox) {
  Session s;
  s.run("");
  // Two references go to column 2, which is deleted, and one to column 3, which moves to column 2.
  put_formula(s, 1, 1, "(5,2)+(6,2)+(5,3)");
  // "SL" over column 2, rows 1 to 99.
  s.call("SL<Enter>1,2<Enter>99,2<Enter><snap>x<snap>x", row_column_menu);
  // Only the column part of a reference is marked, and its row number remains readable.
  EXPECT_EQ(formula_at(s, 1, 1), "(5,FEHLER)+(6,FEHLER)+(5,2)");
  // The count matters because the loop below would also pass with a single box. Two marks in one
  // formula give two boxes with the same text.
  ASSERT_EQ(s.machine.snapshots().size(), 2u);
  std::string message = " Die Formel in Zelle  1,1  kann nicht korrekt angepaßt werden ";
  for (const Video& v : s.machine.snapshots()) EXPECT_EQ(box_message(v, message), message);
  EXPECT_TRUE(s.state.current_flags().modified);
}

// The copy goes from the cursor cell 3,3 to the one cell 3,2, so column references fall by one:
// (2,2) becomes (2,1), while (2,1) would need column 0 and is marked.
TEST(AdjustmentMessages, ACopiedFormulaThatLeavesTheSheetIsTold) {
  Session s;
  s.run("");
  put_formula(s, 3, 3, "(2,1)+(2,2)");
  State& st = s.state;
  // Set by hand because place_cursor does not change the column.
  st.cursor_row = st.previous_row = 3;
  st.cursor_column = st.previous_column = 3;
  st.cursor_window_row = st.previous_window_row = 3;
  // One column left: (2,1) would leave the sheet.
  s.call("3,2<Enter>3,2<Enter><snap>x", cell_copy);
  EXPECT_EQ(formula_at(s, 3, 2), "(FEHLER)+(2,1)");
  std::string message = " Die Formel in Zelle  3,2  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
}

// Sorting turns 7, 8, 1 in rows 3 to 5 into 1, 7, 8. The single reference (5,1) follows its value
// to row 3, but the range term keeps its text and the user is told so.
TEST(AdjustmentMessages, SortingWarnsOfARangeTermAndRecalculates) {
  Session s;
  s.run("");
  put_number(s, 3, 1, "7");
  put_number(s, 4, 1, "8");
  put_number(s, 5, 1, "1");
  put_formula(s, 10, 1, "(3,1+5,1)+(5,1)");
  // Column 1 by numbers: row 3 now holds the data of row 5.
  s.call("SS<Enter>3<Enter>5<Enter>Z<snap>x", row_column_menu);
  const Video& v = s.machine.snapshots().at(0);
  // The notice about the adjustment is still on row 25 while the warning box waits for its key.
  EXPECT_EQ(v.text(25, 4, 77), "Ich passe die Formeln der neuen Lage an  ..." + std::string(33, ' '));
  std::string message = " Achtung: Summenbefehl in '10,1': (3,1+5,1) wurde nicht angepaßt ";
  EXPECT_EQ(box_message(v, message), message);
  EXPECT_EQ(formula_at(s, 10, 1), "(3,1+5,1)+(3,1)");
  // Sorting calculates the sheet itself, so the flag is set again at the end: (1 + 7 + 8) + 1 =
  // 17.
  EXPECT_TRUE(s.state.current_flags().calculated);
  EXPECT_EQ(s.state.working.at(10, 1).display, "      17.00");
}

}  // namespace
