// Alt+K: the cursor cell copied into a range of cells typed as two corners,
// with its refusals, the paging while typing and the formulas that shift.
#include "ui/ops/cell_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "engine/sheet/cell_format.h"

namespace {

// Sets the current and the previous cursor to the same cell, as if the cursor had already rested
// there. The window row is derived from window_top: row 12 with the window at row 1 gives 12.
// Nothing scrolls here, so the row must lie inside the window.
void place_cursor(Session& s, int row, int column) {
  State& st = s.state;
  st.cursor_row = st.previous_row = row;
  st.cursor_column = st.previous_column = column;
  st.cursor_window_row = st.previous_window_row = row - st.window_top + 1;
}

TEST(CellCopy, ThePromptNamesTheSourceAndHasTwoFields) {
  struct LengthCase {
    int used;
    int length;
  };
  // The field is as long as the longest possible position. With nine used columns that is "99,9",
  // four characters; a tenth column needs five for "99,10".
  for (LengthCase c : {LengthCase{9, 4}, LengthCase{10, 5}}) {
    Session s;
    s.run("");
    // A width of 0 makes a column unused, which is how the test sets the number of used columns.
    for (int col = 1; col <= 25; ++col) s.state.working.columns[col].width = col <= c.used ? 7 : 0;
    place_cursor(s, 12, 3);
    s.call("<snap>", cell_copy);
    const Video& v = s.machine.snapshots().at(0);
    std::string prompt = " Kopieren der Zelle  (12,3)  in die Zellen von  ";
    // Two more than the typed length, because one "_" stays on either side of the input.
    std::string field(static_cast<size_t>(c.length + 2), '_');
    std::string row = prompt + field + "  bis  " + field;
    EXPECT_EQ(v.text(25, 1, 80), row + std::string(80 - row.size(), ' ')) << c.used;
    // The prompt has 48 characters here, so the field begins at column 49 and typing at column 50.
    int first = static_cast<int>(prompt.size()) + 1;
    EXPECT_EQ(v.at(25, first).attr, cell_colours(s.state));
    EXPECT_EQ(v.at(25, first - 1).attr, bar_colours(s.state));
    EXPECT_EQ(v.cursor.col, first + 1) << c.used;
    EXPECT_EQ(s.state.mouse_context, MouseContext::position);
    EXPECT_EQ(s.state.edit.kind, FieldKind::position);
  }
}

TEST(CellCopy, FormulasShiftAsRelativeReferencesAndTheCursorGoesToTheFirstTarget) {
  Session s;
  s.run("");
  put_formula(s, 3, 3, "(2,1)+(2,2)");
  place_cursor(s, 3, 3);
  s.call("4,3<Enter><snap>6,3<Enter>", cell_copy);
  EXPECT_EQ(s.machine.snapshots().at(0).text(25, 48, 19), "_4,3__  bis  ______");
  // The target lies one row below the source, so each row number grows by one; at row 6 it grows
  // by three. The column is the same and the column numbers stay.
  EXPECT_EQ(formula_at(s, 4, 3), "(3,1)+(3,2)");
  EXPECT_EQ(formula_at(s, 5, 3), "(4,1)+(4,2)");
  EXPECT_EQ(formula_at(s, 6, 3), "(5,1)+(5,2)");
  EXPECT_EQ(formula_at(s, 3, 3), "(2,1)+(2,2)");
  // The copy writes the formula but calculates nothing: the target shows dots in place of a
  // result.
  EXPECT_EQ(s.state.working.at(5, 3).display, " ..........");
  EXPECT_EQ(s.state.cursor_row, 4);
  EXPECT_EQ(s.state.cursor_column, 3);
  EXPECT_EQ(s.state.cursor_window_row, 4);
  // The status update takes the highlight off the source.
  EXPECT_EQ(s.state.previous_row, 3);
  EXPECT_EQ(s.state.previous_column, 3);
  EXPECT_TRUE(s.state.current_flags().modified);
  EXPECT_FALSE(s.state.current_flags().calculated);
}

TEST(CellCopy, AReferenceThatWouldLeaveTheSheetIsMarkedAndTold) {
  Session s;
  s.run("");
  put_formula(s, 3, 3, "(2,1)+(2,2)");
  place_cursor(s, 3, 3);
  // The target is one column to the left, so (2,1) would need column 0 and becomes FEHLER, while
  // (2,2) becomes (2,1). The final x answers the message box.
  s.call("3,2<Enter>3,2<Enter><snap>x", cell_copy);
  EXPECT_EQ(formula_at(s, 3, 2), "(FEHLER)+(2,1)");
  std::string message = " Die Formel in Zelle  3,2  kann nicht korrekt angepaßt werden ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(s.machine.snapshots().at(0).text(25, 1, 28), "   Einen Moment bitte  .....");
}

TEST(CellCopy, ARangeReceivesACopyInEachCellAndTheSourceMayLieInIt) {
  Session s;
  s.run("");
  s.state.working.at(2, 2) = {"Haushaltsbu", kTextTag};
  s.state.working.columns[3].width = 8;
  s.state.working.columns[4].width = 14;
  place_cursor(s, 2, 2);
  // The range covers rows 2 to 4 and columns 2 to 4 and begins at the source itself. The eleven
  // characters of the text are cut to "Haushalt" in column 3, width 8, and get three blanks in
  // column 4, width 14.
  s.call("2,2<Enter>4,4<Enter>", cell_copy);
  EXPECT_EQ(s.state.working.at(3, 2).display, "Haushaltsbu");
  EXPECT_EQ(s.state.working.at(4, 3).display, "Haushalt");
  EXPECT_EQ(s.state.working.at(2, 4).display, "Haushaltsbu   ");
  // The cells just below and just right of the range must still be blank.
  EXPECT_EQ(s.state.working.at(5, 2).display, std::string(11, ' '));
  EXPECT_EQ(s.state.working.at(2, 5).display, std::string(11, ' '));
  EXPECT_EQ(s.state.cursor_row, 2);
}

TEST(CellCopy, ANumberThatDoesNotFitBeepsOncePerCell) {
  Session s;
  s.run("");
  s.state.working.at(1, 1) = {format_number("123456.78", 2, 11, std::string(11, ' ')).display, kValueTag};
  // Width 5 with 2 decimals, starting at screen column 14. Of "123456.78" the last four characters
  // remain behind the "≈" that marks the loss.
  s.state.working.columns[2] = {5, 2, 14};
  int beeps = s.machine.beeps();
  // The cursor has not been moved since the start, so the source is cell 1,1. The three target
  // cells give one beep apiece.
  s.call("1,2<Enter>3,2<Enter>", cell_copy);
  EXPECT_EQ(s.machine.beeps(), beeps + 3);
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(2, 2).display), "≈6.78");
}

// The keys stop after the refused entry; the test itself adds the snapshot and the Esc that leaves
// the prompt.
struct EntryCase {
  const char* keys;
  int beeps;
};

TEST(CellCopy, AWrongEntryBeepsAndStartsBothFieldsAgain) {
  const std::vector<EntryCase> cases = {
      {"4<Enter>", 1},        // no comma
      {"2,1<Enter>", 1},      // a frozen row
      {"100,1<Enter>", 1},
      {"4,8<Enter>", 1},      // column 8 is not used
      {"4,27<Enter>", 1},
      {"4,0<Enter>", 1},
      {"4,3<Enter>3,3<Enter>", 1},  // the second corner above the first
      {"4,3<Enter>5,2<Enter>", 1},  // or left of it
      {"4,3<Enter>5,8<Enter>", 1},
      {"4,3<Enter>5<Enter>", 1},
      {"4,3<Enter>100,3<Enter>", 1},
  };
  for (const EntryCase& c : cases) {
    Session s;
    s.run("");
    s.state.frozen_rows[0] = 2;
    s.state.working.at(3, 1) = {"Quelle     ", kTextTag};
    place_cursor(s, 3, 1);
    // Compared after Esc, so that an accepted first corner followed by a refused second one is
    // shown to write nothing.
    CellSet before = s.state.working;
    int beeps = s.machine.beeps();
    s.call(std::string(c.keys) + "<snap><Esc>", cell_copy);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    // Both fields empty again, the first one being typed.
    const Video& v = s.machine.snapshots().at(0);
    // Six places, seven for "  bis  " and five of the second field make 18 columns. A refused
    // second corner therefore empties the first field too.
    EXPECT_EQ(v.text(25, 48, 18), "______  bis  _____") << c.keys;
    EXPECT_EQ(v.cursor.col, 49) << c.keys;
    EXPECT_EQ(s.state.working, before) << c.keys;
  }
}

TEST(CellCopy, EscOrAnEmptyFieldEndsWithoutChange) {
  // Confirming an empty field cancels just as Esc does, even when the first corner has already
  // been accepted.
  for (const char* keys : {"<Esc>", "<Enter>", "4,3<Enter><Esc>", "4,3<Enter><Enter>"}) {
    Session s;
    s.run("");
    s.state.working.at(1, 1) = {"Quelle     ", kTextTag};
    CellSet before = s.state.working;
    int beeps = s.machine.beeps();
    s.call(keys, cell_copy);
    EXPECT_EQ(s.state.working, before) << keys;
    EXPECT_EQ(s.machine.beeps(), beeps) << keys;
    EXPECT_FALSE(s.state.current_flags().modified) << keys;
  }
}

TEST(CellCopy, PagingWhileTypingShowsTheTargetsAndTheSourceStays) {
  Session s;
  s.run("");
  s.state.working.at(5, 1) = {"Quelle     ", kTextTag};
  place_cursor(s, 5, 1);
  // A wrong entry after paging starts the fields again: still the same source.
  s.call("<PgDn><PgDn><snap>9<Enter><snap>30,2<Enter>31,2<Enter>", cell_copy);
  // A page moves the window by 11 rows, so its top goes from 1 to 12 to 23. Screen row 2 shows the
  // first row of the window.
  EXPECT_EQ(s.machine.snapshots().at(0).text(2, 1, 2), "23");
  EXPECT_EQ(s.machine.snapshots().at(1).text(25, 22, 5), "(5,1)");
  EXPECT_EQ(s.state.working.at(23, 1).display, std::string(11, ' '));  // where paging left the cursor
  EXPECT_EQ(s.state.working.at(30, 2).display, "Quelle     ");
  EXPECT_EQ(s.state.working.at(31, 2).display, "Quelle     ");
  EXPECT_EQ(s.state.window_top, 23);
  EXPECT_EQ(s.state.cursor_row, 30);
  // 30 - 23 + 1 = 8, counted from the window that paging left behind.
  EXPECT_EQ(s.state.cursor_window_row, 8);
  // The source is no longer where it was on the screen: the cursor is "previous".
  EXPECT_EQ(s.state.previous_row, 30);
  EXPECT_EQ(s.state.previous_column, 2);
}

TEST(CellCopy, AFirstTargetOutsideTheWindowPagesToIt) {
  Session s;
  s.run("");
  s.state.working.at(1, 1) = {"oben       ", kTextTag};
  s.call("50,3<Enter>50,3<Enter>", cell_copy);
  // Four pages of 11 rows lead from 1 to 45. Row 50 is then window row 6 and screen row 7, and
  // column 3 starts at 3 + 2 * 11 = 25.
  EXPECT_EQ(s.state.window_top, 45);
  EXPECT_EQ(s.state.cursor_window_row, 6);
  EXPECT_EQ(s.text(7, 1, 2), "50");
  EXPECT_EQ(s.text(7, 25, 11), "oben       ");
}

}  // namespace
