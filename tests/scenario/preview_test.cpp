// The print preview on the headless machine: the legend, the two pages, the
// modes of the adapters, the refusal on CGA, the traps switched off, and the
// text screen exactly as before afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"
#include "platform/png/png_writer.h"
#include "ui/print/preview.h"
#include "engine/print/preview_page.h"
#include "ui/screen/key_reader.h"

namespace {

// True when the preview came to its end before the script ran out; else it
// stopped at its next key, with its picture on the canvas.
bool run_preview(Session& s, std::string_view script) { return s.call(script, print_preview); }

// A whole sheet row typed as one text over the seven columns of 11.
void put_row(Session& s, int row, std::string_view utf8) {
  // The conversion comes first, so that one byte is one character. Only then do the length of 77
  // and the cuts at every eleventh byte fall on column borders, even in a text with umlauts or box
  // lines.
  std::string text = cp437(utf8);
  // A short text is filled with blanks and a long one is cut, so each of the seven cells gets
  // exactly 11 characters and nothing of an earlier text stays in the row.
  text.resize(77, ' ');
  // Column c takes the bytes from 11 * (c - 1): column 1 those from 0 to 10, column 7 those from
  // 66 to 76, the last of the 77.
  for (int c = 1; c <= 7; ++c) s.state.working.at(row, c).display = text.substr(static_cast<size_t>(11 * (c - 1)), 11);
}

// The count is in screen columns, not in bytes of the result: "Bild ↑" is six columns but eight
// bytes of UTF-8. Cells never written come back as blanks here, so a test that must tell them from
// drawn blanks has to ask text_at instead.
std::string legend(const Session& s, int row, int col, int count) {
  return cp437_to_utf8(s.machine.canvas().text_row(row, col, count));
}

// The page pixel of the cell of text position k on the n-th row of the page.
int page_pixel(const Session& s, int k, int n) {
  // Both k and n count from 1, in cells four pixels wide and five high. The pixel read is the top
  // left one of the cell: k = 1, n = 3 gives kPageLeft + 31 and kPageTop + 21. A character whose
  // corner is empty therefore reads as paper.
  return s.machine.canvas().pixel(kPageLeft + 27 + 4 * k, kPageTop + 6 + 5 * n);
}

TEST(Preview, TheLegendStandsAtItsTextPositionsInThePreviewColours) {
  Session s;
  s.run("");
  // With an empty script the preview stops at its first key and the picture stays on the canvas.
  // Had it ended by itself, there would be nothing left to compare, hence the ASSERT.
  ASSERT_FALSE(run_preview(s, ""));
  const Canvas& c = s.machine.canvas();
  const auto& colours = s.state.colours.preview;  // label, background, title
  struct Case {
    int row, col;
    const char* text;
    int colour;
  };
  const Case cases[] = {
      {2, 55, "Z E L L W E R K", colours[2]},
      {4, 50, "S E I T E N V O R S C H A U", colours[2]},
      {7, 50, "Dateiname:", colours[0]},
      {7, 61, "noch kein Name", colours[2]},
      {10, 50, "Zeilen:", colours[0]},
      {10, 58, " 1  -  66 ", colours[2]},
      {18, 50, "Zeilen 1 - 66 mit:", colours[0]},
      {18, 70, "Bild ↑", colours[2]},
      {20, 50, "Zeilen 34 - 99 mit:", colours[0]},
      {20, 70, "Bild ↓", colours[2]},
      {23, 50, "zurück zur Tabelle mit", colours[0]},
      {23, 74, "Esc", colours[2]},
  };
  for (const Case& k : cases) {
    // The expected texts are UTF-8, so their length in columns is taken after the conversion; the
    // place just behind the text, col + n, depends on it.
    const int n = static_cast<int>(cp437(k.text).size());
    EXPECT_EQ(legend(s, k.row, k.col, n), k.text);
    EXPECT_EQ(c.text_at(k.row, k.col).colour, k.colour) << k.text;
    // A cell nobody wrote holds 0, which differs from a written blank. The range " 1  -  66 "
    // brings blanks of its own, so its neighbours in columns 57 and 68 must still be 0.
    EXPECT_EQ(c.text_at(k.row, k.col - 1).ch, 0) << "nothing before " << k.text;
    EXPECT_EQ(c.text_at(k.row, k.col + n).ch, 0) << "nothing after " << k.text;
  }
  EXPECT_EQ(c.background(), colours[1]);
  EXPECT_EQ(c.mode(), GraphicsMode::ega16);
}

TEST(Preview, ASheetWithANameShowsItsFileName) {
  Session s;
  s.run("");
  // The two names differ in their extension, which shows where the legend takes its text from: the
  // bare first name with .CAL added, not the second one.
  s.state.names = {"UMSATZ", "UMSATZ.TXT"};
  run_preview(s, "");
  // The name fills ten columns; the eleventh shows that nothing follows it.
  EXPECT_EQ(legend(s, 7, 61, 11), "UMSATZ.CAL ");
}

TEST(Preview, EscGivesBackTheTextScreenAndEverythingElseAsItWas) {
  Session s;
  s.run("<Down><Right>");
  put_row(s, 3, "Text und 12.50");
  // A cursor put at a place and shape of its own makes the comparison of the video state notice a
  // preview that gives back some standard cursor instead of the one it found.
  s.state.machine.video().cursor = {25, 12, true, 5, 7};
  // These are copies taken before the call, since the preview works on the same machine and state
  // they are compared with.
  const Video before = s.machine.video();
  const CellSet sheet = s.state.working;
  const Traps traps = s.state.traps;
  const MouseContext context = s.state.mouse_context;
  const std::string topic = s.state.help_topic;

  // The script turns to the second page first, so the way back is tested after a redraw and not
  // just after the first picture.
  EXPECT_TRUE(run_preview(s, "<PgDn><Esc>"));
  EXPECT_EQ(s.machine.video(), before);
  EXPECT_FALSE(s.machine.canvas().active());
  EXPECT_EQ(s.state.working, sheet);
  EXPECT_EQ(s.state.traps.timer_on, traps.timer_on);
  EXPECT_EQ(s.state.traps.help_armed, traps.help_armed);
  EXPECT_EQ(s.state.mouse_context, context);
  EXPECT_EQ(s.state.help_topic, topic);
  EXPECT_EQ(s.machine.beeps(), 0);
  // Leaving the preview sets the start of the idle time to the present moment, rounded down to a
  // whole number, so the time spent looking at the page does not count.
  EXPECT_EQ(s.state.idle_start, static_cast<long>(std::floor(s.machine.now())));
}

// Rows 1, 33, 34, 66, 67 and 99 marked, each with its capital at another
// text position, so that a row found on the page is the row it should be.
constexpr int kMarked[] = {1, 33, 34, 66, 67, 99};

// Marks the six rows right after the start, so each test only has to run the preview and ask
// shown() which of them are on the page. A fresh object is needed for each script, since a preview
// leaves its picture on the canvas.
struct MarkedSession : Session {
  MarkedSession() {
    run("");
    // The X stands behind i blanks, at text position i + 1: row 1 has it at position 1, row 34 at
    // 3 and row 99 at 6.
    for (int i = 0; i < 6; ++i) put_row(*this, kMarked[i], std::string(static_cast<size_t>(i), ' ') + "X");
  }
  // The marked rows on the page that starts with sheet row first.
  std::vector<int> shown(int first) const {
    std::vector<int> rows;
    for (int i = 0; i < 6; ++i) {
      // Turns the sheet row into a row of the page. With first = 34, row 34 becomes 1 and row 99
      // becomes 66, while row 33 becomes 0 and is left out before any pixel is read.
      int n = kMarked[i] - first + 1;
      if (n >= 1 && n <= 66 && page_pixel(*this, i + 1, n) == 1) rows.push_back(kMarked[i]);
    }
    return rows;
  }
};

TEST(Preview, RowsThirtyFourToSixtySixAreOnBothPages) {
  const std::vector<int> first_page = {1, 33, 34, 66};
  const std::vector<int> second_page = {34, 66, 67, 99};
  {
    MarkedSession s;
    run_preview(s, "");
    EXPECT_EQ(s.shown(1), first_page);
    EXPECT_EQ(legend(s, 10, 58, 11), " 1  -  66  ");
  }
  {
    MarkedSession s;
    run_preview(s, "<PgDn>");
    EXPECT_EQ(s.shown(34), second_page);
    EXPECT_EQ(legend(s, 10, 58, 11), " 34  -  99 ");
  }
  {
    MarkedSession s;
    run_preview(s, "<PgDn><PgUp>");
    EXPECT_EQ(s.shown(1), first_page) << "nothing of the second page is left";
    EXPECT_EQ(legend(s, 10, 58, 11), " 1  -  66  ") << "the longer range's last blank stays blank";
  }
}

// How often the canvas changed until the preview waits after the script.
uint64_t changes_after(std::string_view script) {
  // Every script gets a session of its own with the same sheet, so the counts start alike and can
  // be compared with each other. Row 40 lies on both pages and gives each of them something to
  // draw.
  Session s;
  s.run("");
  put_row(s, 40, "Zeile");
  // The preview must still be waiting for a key, so that the count holds the drawing alone and
  // nothing of the way out.
  EXPECT_FALSE(run_preview(s, script)) << script;
  return s.machine.canvas().version();
}

TEST(Preview, APageIsDrawnOnlyWhenTheRangeChanges) {
  const uint64_t first = changes_after("");
  const uint64_t second = changes_after("<PgDn>");
  EXPECT_GT(second, first);
  EXPECT_EQ(changes_after("<PgUp>"), first) << "PgUp on the first page";
  EXPECT_EQ(changes_after("<PgDn><PgDn>"), second) << "PgDn on the second page";
  EXPECT_EQ(changes_after("x<Enter><F2><Down>"), first) << "other keys do nothing";
  // Coming back to the first page is a change of range as well, so it is drawn anew and the count
  // goes beyond that of the second page.
  EXPECT_GT(changes_after("<PgDn><PgUp>"), second);
}

TEST(Preview, TheAdapterChoosesTheModeAndTheDrawingColour) {
  struct Case {
    const char* adapter;
    BiosFacts bios;
    GraphicsMode mode;
    int page, ink;  // pixel values: colours 15 and the drawing colour cut to the mode
  };
  // The 16-colour mode keeps the numbers, 15 for the paper and 1 for the ink. Hercules has one bit
  // per pixel, so 15 becomes 1 and colour 2 becomes 0: dark writing on a lit page.
  const Case cases[] = {
      {"VGA", BiosFacts::vga(), GraphicsMode::ega16, 15, 1},
      {"EGA", {0x3D4, 14, 249}, GraphicsMode::ega16, 15, 1},
      {"unbekannt", {0x3D4, 12, 0}, GraphicsMode::ega16, 15, 1},
      {"no adapter name", {0x3C4, 16, 0}, GraphicsMode::ega16, 15, 1},
      {"Hercules: colour 2 is dark ink on the lit page", BiosFacts::hercules(), GraphicsMode::hercules, 1, 0},
  };
  for (const Case& k : cases) {
    Session s(k.bios);
    s.run("");
    put_row(s, 1, "A");
    ASSERT_FALSE(run_preview(s, "")) << k.adapter;
    const Canvas& c = s.machine.canvas();
    EXPECT_EQ(c.mode(), k.mode) << k.adapter;
    // The A stands at text position 1 and inks the corner of its cell; position 2 is blank and
    // shows the paper.
    EXPECT_EQ(page_pixel(s, 1, 1), k.ink) << k.adapter;
    EXPECT_EQ(page_pixel(s, 2, 1), k.page) << k.adapter;
    // On the left the frame is one pixel wide and lies just outside the page: kPageLeft - 1 is
    // lit, kPageLeft - 2 is dark again.
    EXPECT_EQ(c.pixel(kPageLeft - 1, 100), 1) << k.adapter << ": the frame";
    EXPECT_EQ(c.pixel(kPageLeft - 2, 100), 0) << k.adapter;
    EXPECT_EQ(c.pixel(kPageRight + 1, 100), 1) << k.adapter;
  }
}

TEST(Preview, WithoutTheColourModeTheMonochromeModeDrawsInColourZero) {
  Session s;
  s.run("");
  put_row(s, 1, "A");
  // The adapter still asks for the colour mode; only the setting of it fails, which leads to the
  // monochrome one.
  s.machine.canvas().set_available(GraphicsMode::ega16, false);
  run_preview(s, "");
  EXPECT_EQ(s.machine.canvas().mode(), GraphicsMode::ega_mono);
  EXPECT_EQ(page_pixel(s, 1, 1), 0);
  EXPECT_EQ(page_pixel(s, 2, 1), 1);
}

TEST(Preview, WithoutAnyGraphicsModeItBeepsAndLeavesTheScreenAlone) {
  Session s;
  s.run("");
  const Video before = s.machine.video();
  for (GraphicsMode m : {GraphicsMode::ega16, GraphicsMode::ega_mono, GraphicsMode::hercules, GraphicsMode::cga4})
    s.machine.canvas().set_available(m, false);
  // The script is empty, so a true result means that the preview gave up without waiting for a
  // key.
  EXPECT_TRUE(run_preview(s, ""));
  EXPECT_EQ(s.machine.beeps(), 1);
  EXPECT_EQ(s.machine.video(), before);
  // The refusal must switch the traps on again just as the normal way out does.
  EXPECT_TRUE(s.state.traps.timer_on);
}

TEST(Preview, ACgaAdapterGetsTheMessageAndTheScreenBack) {
  Session s(BiosFacts{0x3D4, 8, 0});
  s.run("");
  put_row(s, 1, "Text");
  const Video before = s.machine.video();
  EXPECT_TRUE(run_preview(s, "<snap>x"));
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  const std::string message = "  Eine Druck-Vorschau ist mit dieser Grafikkarte nicht möglich  ";
  // One column more than the message is read, so that the right border of the box proves the
  // message ends there.
  const int n = static_cast<int>(cp437(message).size());
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots()[0].text(20, 6, n + 1)), message + "║");
  EXPECT_EQ(s.machine.beeps(), 1);
  EXPECT_EQ(s.machine.canvas().version(), 0u) << "no graphics mode was set";
  EXPECT_EQ(s.machine.video(), before);
  EXPECT_TRUE(s.machine.script_done()) << "the key after the message ends the preview";
}

// The recorders are handed nothing but the State, so they keep their notes outside the session.
// The vectors outlive a test, which is why it empties them first.
std::vector<std::string> help_calls;
std::vector<double> saver_calls;
void record_help(State& s) { help_calls.push_back(s.help_topic); }
void record_saver(State& s) { saver_calls.push_back(s.machine.now()); }

TEST(Preview, NeitherTheHelpKeyNorTheScreenSaverReachThePreview) {
  help_calls.clear();
  saver_calls.clear();
  Session s;
  s.run("");
  s.state.traps.help_viewer = record_help;
  s.state.traps.screen_saver = record_saver;
  s.state.settings.saver_delay = 1;
  start_timer(s.state);
  // Were the help on another key, F4 would be an ordinary key to the preview and the empty lists
  // below would prove nothing.
  ASSERT_EQ(s.state.settings.keys.help, Key::function(4));

  EXPECT_TRUE(run_preview(s, "<F4><wait 300><F4><Esc>"));
  EXPECT_TRUE(help_calls.empty());
  EXPECT_TRUE(saver_calls.empty());
  EXPECT_TRUE(s.state.traps.timer_on && s.state.traps.help_armed) << "both on again afterwards";

  s.run("<F4>");  // and working again
  // Exactly one call also shows that the two F4 from the preview were not kept back and delivered
  // later.
  EXPECT_EQ(help_calls.size(), 1u);
}

TEST(Preview, APageOfTextsNumbersAndABoxAsAPicture) {
  Session s;
  s.run("");
  s.state.names.name = "UMSATZ";
  put_row(s, 1, "  Umsatzübersicht 2026                                   Stand: 31.12.2026");
  put_row(s, 3, "┌──────────┬──────────┬──────────┬──────────┬──────────┐");
  put_row(s, 4, "│ Monat    │   Umsatz │   Kosten │   Gewinn │   Anteil │");
  put_row(s, 5, "╞══════════╪══════════╪══════════╪══════════╪══════════╡");
  const char* months[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                          "Juli", "August", "September", "Oktober", "November", "Dezember"};
  for (int m = 0; m < 12; ++m) {
    std::string name = months[m];
    // Fills the name to nine columns, not nine bytes: "März" has five bytes but four characters,
    // so it grows to 5 + 9 - 4 = 10 bytes.
    name.resize(name.size() + 9 - cp437(name).size(), ' ');
    std::string umsatz = std::to_string(11000 + 731 * m) + ".50";
    std::string kosten = std::to_string(7000 + 402 * m) + ".00";
    std::string gewinn = std::to_string(4000 + 329 * m) + ".50";
    // A border, a blank and nine characters make 11, so each of the first four box columns fills
    // one sheet column. With the last one of 12 the row is 56 characters wide, like the lines of
    // the box.
    put_row(s, 6 + m, "│ " + name + "│ " + std::string(9 - umsatz.size(), ' ') + umsatz + "│ " +
                          std::string(9 - kosten.size(), ' ') + kosten + "│ " +
                          std::string(9 - gewinn.size(), ' ') + gewinn + "│      " + std::to_string(5 + m % 4) +
                          ",0 │");
  }
  put_row(s, 18, "├──────────┼──────────┼──────────┼──────────┼──────────┤");
  // The totals are those of the twelve rows above, for example 12 * 11000.50 + 731 * 66 =
  // 180252.00.
  put_row(s, 19, "│ Summe    │ 180252.00│ 110532.00│  69720.00│    100,0 │");
  put_row(s, 20, "└──────────┴──────────┴──────────┴──────────┴──────────┘");
  put_row(s, 23, "Bemerkungen: die Kosten enthalten die Miete, die Löhne und die Zinsen");
  put_row(s, 24, "             für das ganze Jahr; der Gewinn ist vor Steuern gerechnet.");
  for (int r = 30; r <= 40; ++r) {
    std::string amount = std::to_string(100 * r) + ".00";
    // The account takes 10 characters, and blanks and amount together 67, so each amount ends at
    // text position 77, the last one of the page.
    put_row(s, r, "Konto " + std::to_string(4000 + r) + std::string(67 - amount.size(), ' ') + amount);
  }
  put_row(s, 64, "______________________                        ______________________");
  put_row(s, 65, "Ort, Datum                                    Unterschrift");

  ASSERT_FALSE(run_preview(s, ""));
  const auto path = s.dir.path() / "preview.png";
  ASSERT_TRUE(write_png(s.machine.canvas(), path));
  // Without overwrite_existing the copy would throw on the second run, when the file is already
  // there.
  std::filesystem::copy_file(path, "/tmp/zellwerk-preview.png", std::filesystem::copy_options::overwrite_existing);

  // The box's corner, its top line reaching the next corner, a digit of the
  // rightmost number, and the text of the paragraph as short blocks.
  EXPECT_EQ(page_pixel(s, 1, 3), 15) << "top-left of ┌ is paper";
  EXPECT_EQ(s.machine.canvas().pixel(kPageLeft + 27 + 4 + 1, kPageTop + 6 + 15 + 3), 1) << "┌ goes down";
  // Runs from the second pixel of cell 1 to the second pixel of cell 56, the right corner.
  // Checking each x finds a gap between two neighbouring cells too.
  for (int x = 27 + 4 + 1; x <= 27 + 4 * 56 + 1; ++x)
    EXPECT_EQ(s.machine.canvas().pixel(kPageLeft + x, kPageTop + 6 + 15 + 1), 1) << "top line at " << x;
  EXPECT_EQ(page_pixel(s, 77, 30), 1) << "the last digit of row 30 is on the page";
  EXPECT_EQ(page_pixel(s, 2, 23), 15) << "e of Bemerkungen: short block, its top row is paper";
  EXPECT_EQ(page_pixel(s, 1, 23), 1) << "B: tall block";
}

}  // namespace
