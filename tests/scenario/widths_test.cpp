// Column widths and decimal places: the width editor, and every cell fitted
// to the new layout afterwards.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "ui/ops/fit_all_cells.h"
#include "ui/ops/width_editor.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Collects widths up to the first column of width 0, as the used columns run from 1 without a gap.
// The column number is tested before the width is read, which keeps the index in range.
std::vector<int> widths(const State& s) {
  std::vector<int> w;
  for (int c = 1; c <= kLastColumn && s.working.columns[c].width > 0; ++c) w.push_back(s.working.columns[c].width);
  return w;
}

// The ruler piece of column c at width w, as a person reads it.
std::string piece(int c, int w) {
  // The width must be at least 2, since w - 2 is turned into an unsigned size.
  std::string p = "<" + std::string(static_cast<size_t>(w - 2), ' ') + ">";
  // Overwrites as many blanks as the number has digits, so the piece keeps its width. For column 2
  // at width 11 the digit goes to index 5, with four blanks on either side.
  p.replace(static_cast<size_t>(w / 2), std::to_string(c).size(), std::to_string(c));
  return p;
}

// Joins the pieces and fills up to 77 places, screen columns 3 to 79. The widths may add up to 77
// at most, because the number of blanks is an unsigned difference.
std::string ruler(const std::vector<int>& w) {
  std::string r;
  for (size_t i = 0; i < w.size(); ++i) r += piece(static_cast<int>(i + 1), w[i]);
  return r + std::string(77 - r.size(), ' ');
}

// Writes straight into the sheet, past the input line and its formatting, so a test can set up any
// display. The conversion to CP437 makes a box line one character, as the cell widths count it.
void put(Session& s, int row, int col, std::string_view display, std::string_view formula) {
  s.state.working.at(row, col) = {cp437(display), std::string(formula)};
}

const std::string kStartRuler = ruler({11, 11, 11, 11, 11, 11, 11});

TEST(ColumnWidths, ReturnFitsEveryCellToTheNewLayout) {
  Session s;
  s.run("");
  put(s, 1, 1, "Januar     ", ">Text<");
  put(s, 2, 1, "      12.50", ">Wert<");
  put(s, 3, 1, " ..........", "(1,1)");  // not calculated yet
  put(s, 4, 1, "│      7.25", ">Wert<");  // a box line at its left edge
  put(s, 99, 7, "       3.25", ">Wert<");
  // Two steps left take column 1 from 11 to 9 places, and the last column takes up the two, 11 to
  // 13, so the line still ends at screen column 79.
  s.call("<Left><Left><Enter>", column_widths);

  EXPECT_EQ(widths(s.state), (std::vector<int>{9, 11, 11, 11, 11, 11, 13}));
  EXPECT_EQ(s.state.working.at(1, 1).display, "Januar   ");
  EXPECT_EQ(s.state.working.at(2, 1).display, "    12.50");
  // The placeholder is built anew for nine places, one blank and eight dots, and the formula is
  // not worked out by the fitting.
  EXPECT_EQ(s.state.working.at(3, 1).display, " ........");
  // The box line keeps the left edge, and the number is set to the right in the eight places after
  // it.
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(4, 1).display), "│    7.25");
  EXPECT_EQ(s.state.working.at(99, 7).display, "         3.25");
  // Blank cells are fitted too: a used column's display is always as long as the column is wide.
  EXPECT_EQ(s.state.working.at(50, 7).display, std::string(13, ' '));
  // Starts are screen columns counted from 3: 3 + 9 = 12, and five columns of 11 later 67. An
  // unused column has start 0.
  EXPECT_EQ(s.state.working.columns[2].start, 12);
  EXPECT_EQ(s.state.working.columns[7].start, 67);
  EXPECT_EQ(s.state.working.columns[8].start, 0);
  EXPECT_EQ(s.state.flags[0], (SheetFlags{true, false}));
  EXPECT_EQ(s.machine.beeps(), 0);

  // On screen: the new ruler, the sheet in its new layout, the marker.
  EXPECT_EQ(s.text(1, 3, 77), ruler({9, 11, 11, 11, 11, 11, 13}));
  EXPECT_EQ(s.text(2, 1, 22), " 1Januar" + std::string(14, ' '));
  EXPECT_EQ(s.text(3, 3, 9), "    12.50");
  EXPECT_EQ(s.text(24, 2, 6), "[∙A∙] ");
  EXPECT_EQ(s.attr_at(24, 7), highlight_colours(s.state));
}

TEST(ColumnWidths, EscRestoresTheWidthsButKeepsTheDecimals) {
  Session s;
  s.run("");
  put(s, 2, 1, "      12.50", ">Wert<");
  // Column 1 goes to 10, 11 and 12 places, then column 2 to 10. The blank switches to the
  // decimals, where Left adds one each time, so column 2 goes from 2 to 4 before Esc.
  s.call("<Left><Right><Right><Ctrl-Right><Left> <Left><Left><Esc>", column_widths);

  EXPECT_EQ(widths(s.state), (std::vector<int>{11, 11, 11, 11, 11, 11, 11}));
  EXPECT_EQ(s.state.working.columns[2].decimals, 4);
  EXPECT_EQ(s.state.working.columns[1].decimals, 2);
  EXPECT_EQ(s.state.working.columns[7].start, 69);
  EXPECT_EQ(s.state.working.at(2, 1).display, "      12.50");  // not fitted
  EXPECT_EQ(s.state.flags[0], (SheetFlags{true, false}));  // the decimals did change
  EXPECT_EQ(s.text(1, 3, 77), kStartRuler);
  EXPECT_EQ(s.text(2, 3, 11), std::string(11, ' '));  // the label line is gone

  // The next Return fits the numbers to the decimals kept.
  put(s, 2, 2, "      12.50", ">Wert<");
  // Return without any change still fits all cells, which is how the four decimals kept from the
  // cancelled call reach the number in column 2.
  s.call("<Enter>", column_widths);
  EXPECT_EQ(s.state.working.at(2, 1).display, "      12.50");
  EXPECT_EQ(s.state.working.at(2, 2).display, "    12.5000");
}

TEST(ColumnWidths, ANumberThatNoLongerFitsIsReportedOnce) {
  Session s;
  s.run("");
  put(s, 1, 1, " 1234567.50", ">Wert<");
  put(s, 9, 1, "-1234567.50", ">Wert<");
  // At ten places 1234567.50 would just fill the column, yet it gets the overflow form, and the
  // negative number loses its sign to it. Two cells overflow, but there is one beep and one box.
  s.call("<Left><Enter><snap>x", column_widths);

  EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 1).display), "≈234567.50");
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(9, 1).display), "≈234567.50");
  EXPECT_EQ(s.machine.beeps(), 1);
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  const Video& box = s.machine.snapshots()[0];
  const std::string line = " │  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ║ ";
  // The length is taken from the CP437 form, one byte for each place on the screen. In UTF-8 the
  // umlaut and the box lines take several bytes, and the count would be too long.
  EXPECT_EQ(cp437_to_utf8(box.text(20, 4, static_cast<int>(cp437(line).size()))), line);
  EXPECT_EQ(s.text(20, 4, 10), "          ");  // gone after the key
  EXPECT_TRUE(s.machine.script_done());
}

TEST(ColumnWidths, TheEditorShowsTheColumnItWorksOnAndTheLiveRuler) {
  Session s;
  s.run("<Down><Down><Down><Down><Right>");
  ASSERT_EQ(s.attr_at(6, 14), cursor_colours(s.state));
  // The four snapshots show the editor as it opens, after column 2 has lost one place, in the
  // decimals mode, and back in the widths mode.
  s.call("<snap><Ctrl-Right><Left><snap> <snap> <snap>", column_widths);
  const auto& snaps = s.machine.snapshots();
  ASSERT_EQ(snaps.size(), 4u);

  const Video& start = snaps[0];
  EXPECT_EQ(cp437_to_utf8(start.text(24, 1, 80)),
            "  (Space) = zum Nachkommastellen ändern        (Return) = Ende  (Esc) = Abbruch ");
  EXPECT_EQ(cp437_to_utf8(start.text(25, 1, 79)),
            "  (Strg)+(→) / (Strg)+(←) = Spalte bestimmen      (→) / (←) = Spalte ändern    ");
  EXPECT_EQ(start.at(24, 1).attr, bar_colours(s.state));
  EXPECT_EQ(start.text(2, 3, 22), "     11    " + std::string(11, ' '));
  // The editor starts at column 1 although the cell cursor stands in column 2: the label over
  // column 1 has the cursor colours, the place over column 2 does not.
  EXPECT_EQ(start.at(2, 3).attr, cursor_colours(s.state));
  EXPECT_EQ(start.at(2, 14).attr, cell_colours(s.state));
  std::string underline;
  for (int i = 0; i < 77; ++i) underline += "╧";
  EXPECT_EQ(cp437_to_utf8(start.text(3, 3, 77)), underline);
  EXPECT_EQ(start.at(6, 14).attr, cell_colours(s.state));  // the cell cursor lost its highlight

  const Video& narrowed = snaps[1];  // column 2 one narrower, column 7 one wider
  EXPECT_EQ(cp437_to_utf8(narrowed.text(1, 3, 77)), ruler({11, 10, 11, 11, 11, 11, 12}));
  EXPECT_EQ(narrowed.text(2, 3, 21), std::string(11, ' ') + "     10   ");
  EXPECT_EQ(narrowed.at(2, 13).attr, cell_colours(s.state));
  EXPECT_EQ(narrowed.at(2, 14).attr, cursor_colours(s.state));

  const Video& decimals = snaps[2];
  // The label draws the number's form in the column's ten places: a blank, six digits, the point
  // and two decimals.
  EXPECT_EQ(decimals.text(2, 14, 10), " ######.##");
  EXPECT_EQ(cp437_to_utf8(decimals.text(24, 1, 40)), "  (Space) = zum Spaltenbreite ändern    ");
  EXPECT_EQ(cp437_to_utf8(snaps[3].text(24, 1, 40)), "  (Space) = zum Nachkommastellen ändern ");
  EXPECT_EQ(snaps[3].text(2, 14, 10), "     10   ");
}

// Each group of keys goes at least one step past its limit. The seventh Ctrl-Right finds no column
// after 7, and Right cannot widen a column that ends at 79. Of the ten Lefts six raise the
// decimals from 2 to 8, and the other four do nothing.
TEST(ColumnWidths, KeysBeyondTheLimitsAreIgnoredSilently) {
  Session s;
  s.run("");
  // Column 7: no wider than column 79; decimals up to 8 in 11 places.
  s.call(
      "<Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right>"
      "<Right><Up>a<Home> <Left><Left><Left><Left><Left><Left><Left><Left><Left><Left><Enter>",
      column_widths);
  EXPECT_EQ(widths(s.state), (std::vector<int>{11, 11, 11, 11, 11, 11, 11}));
  EXPECT_EQ(s.state.working.columns[7].decimals, 8);
  EXPECT_EQ(s.machine.beeps(), 0);

  // Back to no decimals, and no fewer than that.
  s.call(
      "<Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right>"
      " <Right><Right><Right><Right><Right><Right><Right><Right><Right><Enter>",
      column_widths);
  // Eight of the nine Rights bring the decimals from 8 to 0, and the ninth is ignored.
  EXPECT_EQ(s.state.working.columns[7].decimals, 0);
  EXPECT_EQ(s.machine.beeps(), 0);
}

TEST(ColumnWidths, DroppingTheCursorColumnMovesTheCursorIntoTheLastOne) {
  Session s;
  s.run("<End>");
  ASSERT_EQ(s.state.cursor_column, 7);
  s.state.working.at(1, 7) = {"       4.20", ">Wert<"};
  // Each Right takes a place from column 7. Six leave it 5 wide, the seventh would leave 4, so the
  // column is dropped and column 6 takes those places: 11 + 4 = 15. The cursor stood in column 7
  // and has to move with it.
  s.call("<Right><Right><Right><Right><Right><Right><Right><Enter>", column_widths);

  EXPECT_EQ(widths(s.state), (std::vector<int>{18, 11, 11, 11, 11, 15}));
  EXPECT_EQ(s.state.cursor_column, 6);
  EXPECT_EQ(s.text(1, 3, 77), ruler({18, 11, 11, 11, 11, 15}));
  EXPECT_EQ(s.state.working.at(1, 7).display, "       4.20");  // kept, though not shown

  // Narrowing splits the wide last column: column 7 and its cell come back.
  s.call("<Left><Enter>", column_widths);
  // The freed place would make the last column 16 wide, and it is split into 11 and 5.
  EXPECT_EQ(widths(s.state), (std::vector<int>{17, 11, 11, 11, 11, 11, 5}));
  EXPECT_EQ(s.state.working.at(1, 7).display, " 4.20");
  EXPECT_EQ(s.text(2, 75, 5), " 4.20");
}

// A loaded layout whose last column is wider than 15: narrowing another
// column splits it into 11 and 5 all the same, and the line ends earlier.
TEST(ColumnWidths, ALoadedWideLastColumnIsSplitInto11And5) {
  Session s;
  s.run("");
  auto& cols = s.state.working.columns;
  const std::vector<int> loaded{11, 11, 11, 11, 13, 20};
  for (int c = 1; c <= kLastColumn; ++c) cols[c].width = c <= 6 ? loaded[static_cast<size_t>(c - 1)] : 0;
  // The widths above were written directly, so the starts and the cell texts still belong to the
  // old layout until this call.
  fit_all_cells(s.state);
  s.call("<Left><Enter>", column_widths);
  // Column 6 would grow to 21, but 11 + 5 uses only 16. The widths now add up to 72, and the line
  // ends at screen column 74 instead of 79.
  EXPECT_EQ(widths(s.state), (std::vector<int>{10, 11, 11, 11, 13, 11, 5}));
  EXPECT_EQ(s.text(1, 3, 77), ruler({10, 11, 11, 11, 13, 11, 5}));
  EXPECT_EQ(s.state.working.columns[7].start, 70);
}

TEST(ColumnWidths, AColumnNarrowerThanItsDecimalsShowsTheDecimalsThatFitAndKeepsItsLabelInside) {
  // New keeps the decimals and a file may bring such a layout: the last
  // column 5 wide with 8 decimals, ending at screen column 79.
  Session s;
  s.run("");
  auto& cols = s.state.working.columns;
  const std::vector<int> loaded{11, 11, 11, 11, 11, 11, 6, 5};
  for (int c = 1; c <= kLastColumn; ++c) cols[c].width = c <= 8 ? loaded[static_cast<size_t>(c - 1)] : 0;
  cols[8].decimals = 8;
  fit_all_cells(s.state);
  s.run("<End>3<Enter>");
  // Five places hold a blank, the 3, the point and just two of the eight decimals.
  EXPECT_EQ(s.state.working.at(1, 8).display, " 3.00");  // not the overflow form, and the value stays 3
  EXPECT_EQ(s.machine.beeps(), 0);

  // Read before the editor opens, because a label drawn with all eight decimals from column 75 on
  // would run over the scroll bar in column 80.
  const std::string scroll_bar = s.text(2, 80, 1);
  s.call("<Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right><Ctrl-Right> <snap><Esc>",
         column_widths);
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  const Video& label = s.machine.snapshots()[0];
  EXPECT_EQ(cp437_to_utf8(label.text(2, 75, 6)), " #.##" + scroll_bar);
  EXPECT_TRUE(label.works_at_top);  // the live ruler is what the user watches
  EXPECT_EQ(s.text(2, 80, 1), scroll_bar);
  EXPECT_FALSE(s.machine.video().works_at_top);
  // Only the display is shortened. The column's setting stays at 8, so a wider column can show
  // more decimals again.
  EXPECT_EQ(cols[8].decimals, 8);
}

// Calls the fitting without the editor, on a layout written with all starts at 0, so the starts
// checked below must come from the call itself: 3, then 3 + 5 = 8, then 8 + 20 = 28.
TEST(FitAllCells, FollowsALoadedLayout) {
  Session s;
  s.run("");
  auto& cols = s.state.working.columns;
  for (int c = 1; c <= kLastColumn; ++c) cols[c] = {0, 2, 0};
  cols[1] = {5, 0, 0};
  cols[2] = {20, 3, 0};
  cols[3] = {3, 0, 0};
  put(s, 1, 1, "Januar     ", ">Text<");
  put(s, 1, 2, "      12.50", ">Wert<");
  put(s, 1, 3, "│      7.00", ">Wert<");
  put(s, 1, 4, "Rest       ", ">Text<");
  fit_all_cells(s.state);

  // A text too long for its column is cut at the right, without a beep or a message.
  EXPECT_EQ(s.state.working.at(1, 1).display, "Janua");
  EXPECT_EQ(s.state.working.at(1, 2).display, "              12.500");
  // With no decimals 7.00 shrinks to 7, which fits the two places beside the box line.
  EXPECT_EQ(cp437_to_utf8(s.state.working.at(1, 3).display), "│ 7");
  EXPECT_EQ(s.state.working.at(1, 4).display, "Rest       ");  // not a used column
  EXPECT_EQ(s.state.working.at(2, 2).display, std::string(20, ' '));
  EXPECT_EQ(cols[1].start, 3);
  EXPECT_EQ(cols[2].start, 8);
  EXPECT_EQ(cols[3].start, 28);
  EXPECT_EQ(cols[4].start, 0);
  // The fitting has also redrawn the ruler, with blanks after the third column.
  EXPECT_EQ(s.text(1, 3, 77), ruler({5, 20, 3}));
  EXPECT_EQ(s.machine.beeps(), 0);
}

}  // namespace
