// Alt+S: the cell cursor to a typed cell, paging the window when needed.
#include "ui/ops/jump_to_cell.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "ui/menus/row_column_menu.h"
#include "ui/ops/cell_copy.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

TEST(JumpToCell, ThePromptHasOneFieldAndTheCursorPagesToAFarRow) {
  Session s;
  s.run("");
  s.state.working.at(50, 3).display = "Ziel       ";
  s.call("<snap>50,3<Enter>", jump_to_cell);
  const Video& v = s.machine.snapshots().at(0);
  EXPECT_EQ(v.text(25, 1, 79), "   Zielfeldeingabe:  Zeile,Spalte ______" + std::string(39, ' '));
  EXPECT_EQ(v.at(25, 35).attr, cell_colours(s.state));
  EXPECT_EQ(v.at(25, 79).attr, bar_colours(s.state));
  EXPECT_EQ(v.cursor.col, 36);
  EXPECT_EQ(s.state.mouse_context, MouseContext::position);

  EXPECT_EQ(s.state.cursor_row, 50);
  EXPECT_EQ(s.state.cursor_column, 3);
  EXPECT_EQ(s.state.window_top, 45);
  EXPECT_EQ(s.state.window_bottom, 66);
  EXPECT_EQ(s.state.cursor_window_row, 6);
  EXPECT_EQ(s.text(7, 1, 2), "50");
  EXPECT_EQ(s.text(7, 25, 11), "Ziel       ");
}

TEST(JumpToCell, ARowInTheWindowMovesOnlyTheCursor) {
  Session s;
  s.run("<Down><Right>");
  s.call("7,4<Enter>", jump_to_cell);
  EXPECT_EQ(s.state.cursor_row, 7);
  EXPECT_EQ(s.state.cursor_column, 4);
  EXPECT_EQ(s.state.cursor_window_row, 7);
  EXPECT_EQ(s.state.window_top, 1);
  // The status update draws the old cell without the highlight.
  EXPECT_EQ(s.state.previous_row, 2);
  EXPECT_EQ(s.state.previous_column, 2);
  status_update(s.state);
  EXPECT_EQ(s.attr_at(3, 14), cell_colours(s.state));
  EXPECT_EQ(s.attr_at(8, 36), cursor_colours(s.state));
}

struct JumpCase {
  const char* keys;  // the first entry; the next one is Esc
  int beeps;
  int row = 0, column = 0;  // 0: no jump
  int used = 7;             // with 10 used columns the field takes 5 characters
};

TEST(JumpToCell, WrongEntriesStartTheDialogueAgain) {
  const std::vector<JumpCase> cases = {
      {"5,27<Enter>", 0},  // a column that cannot exist: silently
      {"5,0<Enter>", 0},
      {"27<Enter>", 0},    // without a comma the entry is the column
      {"5,8<Enter>", 1},   // column 8 is not used
      {"100,2<Enter>", 1, 0, 0, 10},
      {"100,2<Enter>", 0},  // "100," fills the field of 4: column 0
      {"2,2<Enter>", 1},   // a frozen row
      {",2<Enter>", 1},
      {"5<Enter>", 0, 5, 5},
      {"3,7<Enter>", 0, 3, 7},
      {"<Enter>", 0},
  };
  for (const JumpCase& c : cases) {
    Session s;
    s.run("");
    for (int col = 1; col <= c.used; ++col) s.state.working.columns[col].width = 7;
    s.state.frozen_rows[0] = 2;
    s.state.cursor_row = s.state.previous_row = 3;
    s.state.cursor_window_row = s.state.previous_window_row = 3;
    int beeps = s.machine.beeps();
    s.call(std::string(c.keys) + "<snap><Esc>", jump_to_cell);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    if (c.row == 0) {
      EXPECT_EQ(s.state.cursor_row, 3) << c.keys;
      EXPECT_EQ(s.state.cursor_column, 1) << c.keys;
      if (std::string_view(c.keys) != "<Enter>") {
        const int marks = c.used >= 10 ? 7 : 6;
        EXPECT_EQ(s.machine.snapshots().at(0).text(25, 35, marks), std::string(marks, '_')) << c.keys;
      }
    } else {
      EXPECT_EQ(s.state.cursor_row, c.row) << c.keys;
      EXPECT_EQ(s.state.cursor_column, c.column) << c.keys;
    }
  }
}

// A row inside the window but hidden behind the frozen rows: the window
// stays, and the status update moves the cursor below the frozen rows. The
// cell copy and the column range copy put the cursor on their target alike.
TEST(JumpToCell, ATargetBehindTheFrozenRowsLeavesTheWindowWhereItIs) {
  struct Case {
    const char* name;
    void (*dialogue)(State&);
    const char* keys;
  } cases[] = {
      {"jump", jump_to_cell, "13,1<Enter>"},
      {"cell copy", cell_copy, "13,1<Enter>13,1<Enter>"},
      {"column range copy", row_column_menu, "SK<Enter>20,2<Enter>21,2<Enter>13,1<Enter>"},
  };
  for (const Case& c : cases) {
    Session s;
    s.run("");
    s.state.frozen_rows[0] = 3;
    s.state.window_top = 12;
    s.state.window_bottom = 33;
    draw_sheet(s.state);
    s.state.cursor_row = s.state.previous_row = 20;
    s.state.cursor_window_row = s.state.previous_window_row = 9;
    status_update(s.state);
    ASSERT_EQ(s.attr_at(10, 3), cursor_colours(s.state));
    // Window rows 1 to 3 show the frozen rows: rows 12 to 14 are hidden.
    s.call(c.keys, c.dialogue);
    status_update(s.state);
    EXPECT_EQ(s.state.window_top, 12) << c.name;
    EXPECT_EQ(s.state.cursor_row, 15) << c.name;
    EXPECT_EQ(s.state.cursor_column, 1) << c.name;
    EXPECT_EQ(s.state.cursor_window_row, 4) << c.name;
    EXPECT_EQ(s.text(5, 1, 2), "15") << c.name;
    EXPECT_EQ(s.attr_at(5, 3), cursor_colours(s.state)) << c.name;
    EXPECT_EQ(s.attr_at(10, 3), cell_colours(s.state)) << c.name;  // no highlight left on row 20
  }
}

}  // namespace
