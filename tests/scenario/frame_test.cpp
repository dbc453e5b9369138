// The screen frame at start, cell by cell, in the shipped colours.
#include <gtest/gtest.h>

#include "harness.h"
#include "ui/screen/palette.h"

namespace {

// An empty script ends as soon as the program waits for a key after the banner, so the screen is
// checked as first drawn. Row 1 fills its 80 columns exactly: 2 for the corner, 7 rulers of 11,
// and 1 for the question mark.
TEST(Frame, StartScreenShowsRulerRowsMarkerStatusAndMenu) {
  Session s;
  s.run("");
  EXPECT_EQ(s.row(1), "≡≡<    1    ><    2    ><    3    ><    4    ><    5    ><    6    ><    7    >?");
  EXPECT_EQ(s.text(2, 1, 2), " 1");
  EXPECT_EQ(s.text(23, 1, 2), "22");
  EXPECT_EQ(s.text(2, 80, 1), "↑");
  EXPECT_EQ(s.text(3, 80, 1), "▒");
  EXPECT_EQ(s.text(23, 80, 1), "↓");
  EXPECT_EQ(s.text(24, 1, 40), " [∙A∙] Zei: 1 Spa: 1 Formel:>Text<      ");
  EXPECT_EQ(s.row(25), " Laden Abspeichern Drucken Calkulieren Breite Umschalten Neu Ende  F6 F7 F9 F8  ");
}

// Expected attributes come from the palette functions on the session's own state, so the table
// ties places to roles, not to fixed colour numbers.
TEST(Frame, ColoursFollowTheirRoles) {
  Session s;
  s.run("");
  const State& st = s.state;
  struct Place {
    int row, col;
    uint8_t expected;
    const char* what;
  } places[] = {
      {1, 1, bar_colours(st), "≡≡"},
      {1, 3, highlight_colours(st), "ruler"},
      {1, 80, bar_colours(st), "?"},
      {2, 1, highlight_colours(st), "row number"},
      {2, 3, cursor_colours(st), "cell cursor"},
      {2, 14, cell_colours(st), "cell"},
      {2, 80, bar_colours(st), "up arrow"},
      {3, 80, thumb_colours(st), "thumb"},
      {24, 2, highlight_colours(st), "sheet marker"},
      {24, 8, highlight_colours(st), "status line"},
      {25, 2, key_colours(st), "key letter L"},
      {25, 3, highlight_colours(st), "menu word"},
      {25, 68, key_colours(st), "hot-key names"},
  };
  for (const Place& p : places) EXPECT_EQ(s.attr_at(p.row, p.col), p.expected) << p.what;
  // Were these two equal, the cursor and cell entries above could not tell one from the other.
  EXPECT_NE(cell_colours(st), cursor_colours(st));
}

}  // namespace
