// The title banner: block letters, caption, the legend with the configured
// keys, and the wait for a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/app/title_banner.h"

namespace {

// Shows the banner on a started session; true when a key ended it.
bool run_banner(Session& s, std::string_view script) { return s.call(script, title_banner); }

// Reads from the first snapshot only, so the script needs a snap. The count is in screen cells,
// not in bytes of the returned UTF-8 text.
std::string snap_text(const Session& s, int row, int col, int count) {
  return cp437_to_utf8(s.machine.snapshots().at(0).text(row, col, count));
}

TEST(TitleBanner, TheLegendNamesTheShippedKeysInFrontOfTheirEqualsSigns) {
  Session s;
  ASSERT_TRUE(run_banner(s, "<snap>x"));
  struct Place {
    int row, col;
    const char* text;
  };
  const Place places[] = {
      {15, 9, "'F4' = Aufruf von Hinweistexten"},  {15, 43, "'F7' = zur Druckseitenvorschau"},
      {16, 9, "'F2' = Speichern - Schnelltaste"},  {16, 43, "'F9' = der Taschenrechner"},
      {17, 9, "'F5' = zum Zeilen/Spalten Menü"},   {17, 43, "'F8' = Menüleisten-Schalter"},
      {18, 9, "'F6' = ZELLWERK-Dateien löschen"},
      {20, 7, "       Ein ZELLWERK Arbeitsblatt hat 99 Zeilen und 77 Spalten       "},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.text);
    std::string expected = p.text;
    // The length is taken after conversion to code page 437, because an umlaut is two bytes in the
    // literal but one cell on the screen: the text for F6 has 32 bytes and covers 31 cells.
    EXPECT_EQ(snap_text(s, p.row, p.col, static_cast<int>(cp437(expected).size())), expected);
  }
  const Video& banner = s.machine.snapshots().at(0);
  for (int r = 14; r <= 21; ++r) {
    // Columns 6 and 75 are the edges of the legend and have the bar's background as their
    // foreground; the 68 columns between them have the bar colours.
    EXPECT_EQ(banner.at(r, 6).attr, attr(s.state.colours.bar_bg, s.state.colours.cell_bg)) << r;
    for (int c = 7; c <= 74; ++c) ASSERT_EQ(banner.at(r, c).attr, bar_colours(s.state)) << r << "," << c;
    EXPECT_EQ(banner.at(r, 75).attr, attr(s.state.colours.bar_bg, s.state.colours.cell_bg)) << r;
  }
  for (int r : {14, 19, 21}) EXPECT_EQ(banner.text(r, 7, 68), std::string(68, ' ')) << r;
  EXPECT_EQ(snap_text(s, 23, 30, 22), "Drücken Sie eine Taste");
  EXPECT_EQ(banner.at(23, 30).attr, cell_colours(s.state));
  EXPECT_FALSE(banner.cursor.visible);
}

TEST(TitleBanner, KeyNamesFillTheBlanksBeforeTheEqualsSigns) {
  struct Case {
    const char* what;
    Key help, preview, file_delete;
    const char* row15_left;   // columns 7 to 14
    const char* row15_right;  // columns 41 to 48
    const char* row18_left;
  };
  // Each equals sign stays in its column, 14 on the left and 48 on the right. The quoted name
  // fills the places before it from the left, so 'F10' uses up the blank that 'F1' leaves, and a
  // key that is not set leaves them all blank, without quotes.
  const Case cases[] = {
      {"F1 and F10", Key::function(1), Key::function(10), Key::function(6), "  'F1' =", "  'F10'=", "  'F6' ="},
      {"a key the configuration did not set", Key{}, Key::function(7), Key{}, "       =", "  'F7' =", "       ="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.run("");
    // The program start reads the configuration into the settings, so the keys are replaced after
    // it and before the banner is drawn.
    s.state.settings.keys.help = c.help;
    s.state.settings.keys.preview = c.preview;
    s.state.settings.keys.file_delete = c.file_delete;
    ASSERT_TRUE(run_banner(s, "<snap>x"));
    EXPECT_EQ(snap_text(s, 15, 7, 8), c.row15_left);
    EXPECT_EQ(snap_text(s, 15, 41, 8), c.row15_right);
    EXPECT_EQ(snap_text(s, 18, 7, 8), c.row18_left);
  }
}

TEST(TitleBanner, BlockLettersOfFullBlocksEightRowsHighFromColumnNine) {
  Session s;
  ASSERT_TRUE(run_banner(s, "<snap>x"));
  const Video& banner = s.machine.snapshots().at(0);
  uint8_t letters = attr(s.state.colours.bar_bg, s.state.colours.cell_bg);
  // Both start at the opposite end of the row, so the first block found sets them; with no block
  // at all the check for column 9 fails.
  int leftmost = 80, rightmost = 0;
  for (int r = 2; r <= 9; ++r) {
    int blocks = 0;
    for (int c = 1; c <= 80; ++c) {
      const VideoCell& cell = banner.at(r, c);
      ASSERT_TRUE(cell.ch == 219 || cell.ch == ' ') << r << "," << c;
      ASSERT_EQ(cell.attr, letters) << r << "," << c;
      if (cell.ch != 219) continue;
      ++blocks;
      leftmost = std::min(leftmost, c);
      rightmost = std::max(rightmost, c);
    }
    EXPECT_GT(blocks, 8) << r;  // every row crosses every letter
  }
  EXPECT_EQ(leftmost, 9);
  // Eight letters, each 7 columns wide with one blank column between neighbours, take 8 * 8 - 1 =
  // 63 columns, so the last block is at column 71 at the latest.
  EXPECT_LE(rightmost, 9 + 63 - 1);
  for (int r : {1, 10, 12, 13}) EXPECT_EQ(banner.text(r, 1, 80), std::string(80, ' ')) << r;
  // Z and E are told apart by their second row.
  EXPECT_NE(banner.text(3, 9, 7), banner.text(3, 17, 7));

  std::string caption = snap_text(s, 11, 19, 44);
  EXPECT_NE(caption.find("Tabellenkalkulation"), std::string::npos);
  EXPECT_EQ(banner.at(11, 19).attr, cell_colours(s.state));
  EXPECT_EQ(banner.text(11, 1, 18), std::string(18, ' '));
}

// The trap is handed nothing but the state, so the times are collected outside the test, which has
// to clear them first.
std::vector<double> saver_starts;
void note_saver(State& s) { saver_starts.push_back(s.machine.now()); }

TEST(TitleBanner, WaitsForAnyKeyWhileTheTimerRunsAndDropsOnlyThatKey) {
  Session s;
  s.run("");
  saver_starts.clear();
  s.state.traps.screen_saver = note_saver;
  s.state.settings.saver_delay = 1;
  // The timer and the idle time both start here, so the ticks and the delay count from the same
  // moment and not from the program start.
  start_timer(s.state);
  touch_idle(s.state);
  ASSERT_TRUE(run_banner(s, "<wait 100><F10><Down>"));
  // With a delay of 60 seconds the tick at 60 is not yet past it and the one at 80 is; no second
  // start may follow before the key at 100.
  EXPECT_EQ(saver_starts.size(), 1u);  // the 20-second timer went on meanwhile
  // The key that ends the banner starts the idle time anew, counted in whole seconds.
  EXPECT_EQ(s.state.idle_start, static_cast<long>(s.machine.now()));
  EXPECT_EQ(read_key(s.state), Key::extended(scan::kDown));  // the next key is still there
}

}  // namespace
