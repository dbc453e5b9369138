// The box-line drawing mode of the entry menu's Grafik command.
#include "ui/drawing/line_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string repeat(const std::string& key, int n) {
  std::string script;
  for (int i = 0; i < n; ++i) script += key;
  return script;
}

// Cells hold one CP437 byte per character, while the literals in these tests are UTF-8, where a
// box piece takes several bytes. The conversion makes the two comparable; the raw display would
// not match.
std::string display_text(const Session& s, int row, int col) {
  return cp437_to_utf8(s.state.working.at(row, col).display);
}

// Checks that each display still has as many bytes as its column is wide. The inner loop ends at
// the first column of width 0, so text left in unused columns is not measured. ASSERT_EQ leaves
// only this helper at the first mismatch; the calling test runs on.
void expect_widths_kept(const State& st) {
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= kLastColumn && st.working.columns[c].width > 0; ++c) {
      ASSERT_EQ(st.working.at(r, c).display.size(), static_cast<size_t>(st.working.columns[c].width))
          << "row " << r << " column " << c;
    }
  }
}

struct Expected {
  int row;
  int col;
  const char* display;
};

// In the scripts a blank is the Space key.
TEST(LineDrawing, PiecesAndCornersGoIntoTheCellsPassed) {
  // A step with the pen on puts its piece on the place the cursor leaves. In the first script two
  // Rights fill positions 1 and 2, the first Down turns position 3 into the corner, the second
  // Down draws in row 2, and row 3 under the cursor stays blank. The fourth script walks a closed
  // square, yet its start keeps the horizontal piece, because no step leaves it a second time.
  struct Case {
    const char* script;
    std::vector<Expected> cells;
  } cases[] = {
      {"e<Enter><Right><Right><Down><Down><Esc>", {{1, 1, "──┐        "}, {2, 1, "  │        "}, {3, 1, "           "}}},
      {"d<Enter><Right><Right><Down><Down><Esc>", {{1, 1, "══╗        "}, {2, 1, "  ║        "}}},
      {"e<Down><Down><Enter><Up><Right><Esc>", {{2, 1, "┌          "}, {3, 1, "│          "}}},
      {"E<Enter><Right><Down><Left><Up><Esc>", {{1, 1, "─┐         "}, {2, 1, "└┘         "}}},
      // A switch of the pen starts a new line: no corner with the old one.
      {"e<Enter><Right><Right><Enter><Enter><Down><Esc>", {{1, 1, "──│        "}}},
      // Moves with the pen off draw nothing.
      {"e<Right><Down><Left><Esc>", {{1, 1, "           "}, {2, 1, "           "}}},
      // The eraser writes blanks where the cursor was.
      {"e<Enter><Right><Right><Right> <Left><Left><Esc>", {{1, 1, "──         "}}},
      // Pen off takes the eraser with it; Space with the pen off does nothing.
      {"e<Enter><Right> <Enter><Enter><Right><Esc>", {{1, 1, "──         "}}},
      {"e <Enter><Right><Esc>", {{1, 1, "─          "}}},
      // Against the border the piece goes under the cursor: horizontal while
      // there is no direction, else the straight piece of the direction.
      {"e<Enter><Left><Esc>", {{1, 1, "─          "}}},
      {"e<Enter><Up><Esc>", {{1, 1, "─          "}}},
      {"e<Down><Enter><Up><Up><Esc>", {{1, 1, "│          "}, {2, 1, "│          "}}},
      {"e<Down><Enter><Right><Up><Up><Esc>", {{1, 1, " │         "}, {2, 1, "─┘         "}}},
  };
  for (const Case& c : cases) {
    // A fresh session per script, so no pieces, pen state or cursor position carry over from the
    // case before.
    Session s;
    s.run("");
    s.call(c.script, line_drawing);
    for (const Expected& e : c.cells) {
      EXPECT_EQ(display_text(s, e.row, e.col), e.display) << c.script << " row " << e.row;
      // Sheet row r stands on screen row r + 1, and column 1 starts at screen column 3. The fixed
      // 3 fits because the expected cells are all in column 1; a case for another column needs its
      // own offset.
      EXPECT_EQ(s.text(e.row + 1, 3, 11), e.display) << c.script << " on screen, row " << e.row;
    }
    EXPECT_TRUE(s.machine.script_done()) << c.script;
    expect_widths_kept(s.state);
  }
}

// Three columns of 11 make 33 positions, so 33 Rights from position 1 end on position 34, in
// column 4. In a number or formula cell only the first position takes a piece: the old vertical
// line in (1,2) gives way to a horizontal one, and the digits stay.
TEST(LineDrawing, NumberAndFormulaCellsKeepTheirDigits) {
  Session s;
  s.run("");
  CellSet& w = s.state.working;
  w.at(1, 1) = {"Summe      ", ">Text<"};
  w.at(1, 2) = {cp437("│     12.00"), ">Wert<"};
  w.at(1, 3) = {"      24.00", "(1,2)*#2#"};
  w.at(2, 2) = {"      12.00", ">Wert<"};
  // The cells were set directly in the state, so the sheet is drawn again before the keys run; the
  // screen is compared with the cells below.
  draw_sheet(s.state);
  // Row 1 across three cells with the pen, row 2 back again with the eraser.
  s.call("e<Enter>" + repeat("<Right>", 33) + "<Down> " + repeat("<Left>", 33) + "<Esc>", line_drawing);
  EXPECT_EQ(display_text(s, 1, 1), "───────────");
  EXPECT_EQ(display_text(s, 1, 2), "─     12.00");
  EXPECT_EQ(display_text(s, 1, 3), "─     24.00");
  EXPECT_EQ(s.text(2, 3, 33), "────────────     12.00─     24.00");  // the screen shows what the cells hold
  EXPECT_EQ(display_text(s, 2, 2), "      12.00");
  // The line piece in front of the digits does not disturb the value read from the cell.
  EXPECT_DOUBLE_EQ(cell_value(w.at(1, 2)), 12.0);
  EXPECT_EQ(w.at(1, 3).formula, "(1,2)*#2#");

  // The eraser blanks only the first position of a number cell, too.
  w.at(3, 2) = {cp437("║     12.00"), ">Wert<"};
  s.call("e<Down><Down>" + repeat("<Right>", 11) + "<Enter> <Right><Right><Esc>", line_drawing);
  EXPECT_EQ(display_text(s, 3, 2), "      12.00");
  expect_widths_kept(s.state);
}

TEST(LineDrawing, TheCursorStopsAtTheBordersOfTheGrid) {
  Session s;
  s.run("");
  // Seven columns of 11 give 77 positions: 76 Rights reach the last one and the other 4 push
  // against the border. In the same way 21 Downs reach row 22 and 4 are left over. Row 23 stays
  // blank, so the window does not page.
  s.call("e<Enter>" + repeat("<Right>", 80) + repeat("<Down>", 25) + "<snap><Esc>", line_drawing);
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(display_text(s, 1, c), c < 7 ? "───────────" : "──────────┐") << c;
  for (int r = 2; r <= 22; ++r) EXPECT_EQ(display_text(s, r, 7), "          │") << r;
  EXPECT_EQ(display_text(s, 23, 7), "           ");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(0).text(24, 1, 58)),
            "  Gesamtposition: 77             Position in Spalte 7 : 11");
  expect_widths_kept(s.state);
}

TEST(LineDrawing, RightOfTheLastUsedColumnNothingIsWritten) {
  Session s;
  s.run("");
  CellSet& w = s.state.working;
  // Width 0 makes columns 4 to 7 unused and leaves 33 positions to write in.
  for (int c = 4; c <= 7; ++c) w.columns[c] = {0, 2, 0};
  w.at(1, 4).display = "alt";  // an unused column keeps its text
  draw_sheet(s.state);
  s.call("e<Enter>" + repeat("<Right>", 40) + "<snap>" + repeat("<Left>", 10) + "<snap><Esc>", line_drawing);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(display_text(s, 1, c), "───────────") << c;
  EXPECT_EQ(w.at(1, 4).display, "alt");
  EXPECT_EQ(s.text(2, 36, 44), std::string(44, ' '));
  ASSERT_EQ(s.machine.snapshots().size(), 2u);
  // The cursor may go on past position 33, and the count continues in the last used column: 40
  // Rights from 1 give 41, less the 22 positions of columns 1 and 2 is 19. Ten Lefts then give 31
  // and 9.
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(24, 1, 58)),
            "  Gesamtposition: 41             Position in Spalte 3 : 19");
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[1].text(24, 1, 58)),
            "  Gesamtposition: 31             Position in Spalte 3 : 9 ");
  expect_widths_kept(s.state);
}

TEST(LineDrawing, TheFreeCursorStaysBelowTheFrozenRows) {
  Session s;
  s.run("");
  State& st = s.state;
  st.frozen_rows[0] = 2;
  st.window_top = 10;
  st.window_bottom = 31;
  // Window row 3 shows sheet row 10 + 3 - 1 = 12, the first one below the two frozen rows, and
  // stands on screen row 4. Up has nowhere to go from there.
  st.cursor_row = st.previous_row = 12;
  st.cursor_window_row = st.previous_window_row = 3;
  draw_sheet(st);
  s.call("e<snap><Up><Enter><Right><Esc>", line_drawing);
  EXPECT_EQ(s.machine.snapshots()[0].cursor.row, 4);
  EXPECT_EQ(s.machine.snapshots()[0].cursor.col, 3);
  EXPECT_EQ(display_text(s, 12, 1), "─          ");
  // Rows 1 and 2 are the frozen ones, 10 and 11 lie hidden behind them, and 13 is the next row
  // down. A piece in one of them would mean the cursor had left row 12.
  for (int r : {1, 2, 10, 11, 13}) EXPECT_EQ(display_text(s, r, 1), "           ") << r;
}

TEST(LineDrawing, PromptsAndTheWordsOfThePenAndTheEraser) {
  Session s;
  s.run("");
  // The snapshots follow the state: 0 the question, 1 pen off, 2 pen on, 3 eraser on, 4 pen off
  // again. The x is ignored by the question. The prompt names what a key will do next, so it says
  // "ein" while the pen is off.
  s.call("<snap>xe<snap><Enter><snap> <snap><Enter><snap><Esc>", line_drawing);
  const auto& snaps = s.machine.snapshots();
  ASSERT_EQ(snaps.size(), 5u);
  auto row = [&](size_t i, int r) { return cp437_to_utf8(snaps[i].text(r, 1, 79)); };
  EXPECT_EQ(row(0, 25), "Möchten Sie mit einer (e)infachen oder (d)oppelten Linie zeichnen  (Esc) = Ende");
  EXPECT_EQ(snaps[0].at(2, 3).attr, cell_colours(s.state));  // the cell cursor gives way
  EXPECT_EQ(row(1, 24), "  Gesamtposition: 1              Position in Spalte 1 : 1" + std::string(22, ' '));
  EXPECT_EQ(row(1, 25), "  (Return) = Zeichenstift  ein                                     (Esc) = Ende");
  EXPECT_EQ(row(2, 25), "  (Return) = Zeichenstift  aus   (Space) = radieren  ein           (Esc) = Ende");
  EXPECT_EQ(row(3, 25), "  (Return) = Zeichenstift  aus   (Space) = radieren  aus           (Esc) = Ende");
  EXPECT_EQ(row(4, 25), "  (Return) = Zeichenstift  ein                                     (Esc) = Ende");
  for (int c : {1, 40, 80}) {
    EXPECT_EQ(snaps[1].at(24, c).attr, bar_colours(s.state)) << c;
    EXPECT_EQ(snaps[1].at(25, c == 80 ? 79 : c).attr, bar_colours(s.state)) << c;
  }
  EXPECT_TRUE(snaps[1].cursor.visible);
  EXPECT_EQ(snaps[1].cursor.row, 2);
  EXPECT_EQ(snaps[1].cursor.col, 3);

  EXPECT_EQ(s.text(24, 2, 6), "[∙A∙] ");
  EXPECT_EQ(s.attr_at(24, 2), highlight_colours(s.state));
  EXPECT_EQ(s.attr_at(24, 7), highlight_colours(s.state));
  EXPECT_FALSE(s.machine.video().cursor.visible);
  EXPECT_EQ(s.state.answer, " ");
}

TEST(LineDrawing, ChoosingALineTypeMarksTheSheetEscDoesNot) {
  struct Case {
    const char* script;
    bool modified;
  } cases[] = {
      {"<Esc>", false},
      {"x<Right><Esc>", false},  // the question waits for e, d or Esc
      {"e<Esc>", true},
      {"D<Esc>", true},
  };
  for (const Case& c : cases) {
    Session s;
    s.run("");
    // This must be a copy: a reference would compare the sheet with itself. The choice of a line
    // type alone sets the modified flag, though no cell has changed.
    CellSet before = s.state.working;
    s.call(c.script, line_drawing);
    EXPECT_EQ(s.state.flags[0].modified, c.modified) << c.script;
    EXPECT_FALSE(s.state.flags[1].modified) << c.script;
    EXPECT_TRUE(s.state.working == before) << c.script;
    EXPECT_EQ(s.state.answer, " ") << c.script;
    EXPECT_EQ(s.text(24, 2, 6), "[∙A∙] ") << c.script;
    EXPECT_TRUE(s.machine.script_done()) << c.script;
  }
}

TEST(LineDrawing, TheQuestionListensToTheMouseTheDrawingDoesNot) {
  Session s;
  s.run("");
  // With no key given, the context is read while the question still waits; the "d" below moves on
  // into the drawing.
  s.call("", line_drawing);
  EXPECT_EQ(s.state.mouse_context, MouseContext::line_drawing);
  s.call("d", line_drawing);
  EXPECT_EQ(s.state.mouse_context, MouseContext::none);
}

}  // namespace
