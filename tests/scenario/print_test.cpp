// Printing: the page-break prompt, the readiness question, the parts with
// their form feeds and the paper pause, and ports that fail.
#include <gtest/gtest.h>

#include <string>

#include "../fixtures/golden_sheet.h"
#include "harness.h"
#include "platform/cp437.h"
#include "ui/print/print.h"
#include "engine/print/print_lines.h"
#include "ui/screen/palette.h"

namespace {

// A started program whose sheet A is the golden sheet with a text in row 70.
void golden_session(Session& s) {
  s.run("");
  s.state.working = golden_sheet();
  // Row 70 lies behind the offered break row 66, so the sheet has a second part, and with it a
  // paper pause, even when the offer is taken as it is.
  s.state.working.at(70, 1).display = "Zeile 70   ";
  // Printing calculates a sheet without this flag first; with it the golden texts go to the
  // printer as they stand.
  s.state.flags[0].calculated = true;
}

// True when the printing came to its end before the script ran out.
bool run_print(Session& s, std::string_view script) { return s.call(script, print_sheet); }

std::string job(Session& s, const char* port = "LPT1:") { return s.machine.printer().received(port); }

// The parts one after the other, as the printer gets them with form feeds.
std::string whole_job(const CellSet& set, int page_row) {
  // Serves the break rows for which there is no fixture, 10 and 66. The tests using it check the
  // dialogue and the port, while the layout itself is held by the .prn files.
  std::string bytes;
  for (const std::string& part : print_parts(set, page_row, true)) bytes += part;
  return bytes;
}

// Empties the field, which comes up holding the last break row, so that the digits typed next
// stand alone.
const char kClearField[] = "<Home><Ctrl-End>";

TEST(Print, ThePromptOffersTheBreakRowAndNAtTheQuestionChangesNothing) {
  Session s;
  golden_session(s);
  // The three snapshots show the prompt, the question, and the question after n, N and an arrow
  // key, none of which moves it. Esc then ends the printing.
  EXPECT_TRUE(run_print(s, "<snap><Enter><snap>nN<Down><snap><Esc>"));
  const Video& prompt = s.machine.snapshots().at(0);
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 79),
            " Pause zum Papier wechseln nach Zeile   _66_      99 = keine Druckunterbrechung");
  EXPECT_EQ(prompt.at(25, 1).attr, bar_colours(s.state));
  // The field "_66_" covers columns 41 to 44 and both its ends are checked; column 51 is the first
  // 9 of the hint behind it, back in the colours of the bar.
  EXPECT_EQ(prompt.at(25, 41).attr, cell_colours(s.state));
  EXPECT_EQ(prompt.at(25, 44).attr, cell_colours(s.state));
  EXPECT_EQ(prompt.at(25, 51).attr, bar_colours(s.state));
  EXPECT_TRUE(prompt.cursor.visible);
  EXPECT_EQ(prompt.cursor.row, 25);

  // The question has 46 characters and 34 blanks follow, so all 80 columns are compared and a
  // remainder of the longer prompt would show.
  EXPECT_EQ(snapshot_row(s, 1, 25, 1, 80), "   Ist der Drucker bereit ?   (J)a oder (N)ein" + std::string(34, ' '));
  EXPECT_EQ(s.machine.snapshots()[1].at(25, 80).attr, bar_colours(s.state));
  EXPECT_FALSE(s.machine.snapshots()[1].cursor.visible);
  EXPECT_EQ(s.machine.snapshots()[2], s.machine.snapshots()[1]);
  EXPECT_EQ(s.state.mouse_context, MouseContext::printer_ready);
}

TEST(Print, EscOrAnEmptyFieldPrintsNothingAndEscAtTheQuestionKeepsTheNewRow) {
  struct Case {
    std::string script;
    int page_row;
  };
  // The new break row is stored with Enter, before the question comes. So 30 stays although Esc
  // then prints nothing, while an empty field leaves the 66 alone.
  const Case cases[] = {
      {"<Esc>", 66},
      {std::string(kClearField) + "<Enter>", 66},
      {std::string(kClearField) + "30<Enter><Esc>", 30},
  };
  for (const Case& c : cases) {
    Session s;
    golden_session(s);
    int beeps = s.machine.beeps();
    EXPECT_TRUE(run_print(s, c.script)) << c.script;
    EXPECT_EQ(s.machine.printer().jobs(), 0) << c.script;
    EXPECT_EQ(s.state.settings.page_row, c.page_row) << c.script;
    // Giving up is no error, so it makes no sound.
    EXPECT_EQ(s.machine.beeps(), beeps) << c.script;
  }
}

TEST(Print, ABreakRowBelowTenBecomesSixtyAndLastsForTheRun) {
  for (const char* typed : {"5", "0"}) {
    Session s;
    golden_session(s);
    // The j answers the question and the blank after it the paper pause.
    EXPECT_TRUE(run_print(s, std::string(kClearField) + typed + "<Enter>j "));
    EXPECT_EQ(job(s), fixture_bytes("print/golden_60.prn")) << typed;
    EXPECT_EQ(s.state.settings.page_row, 60);
    // The next print offers it.
    EXPECT_FALSE(run_print(s, "<snap>"));
    EXPECT_EQ(snapshot_row(s, 0, 25, 41, 4), "_60_");
  }
  Session s;
  golden_session(s);
  // 10 is the smallest break row taken as typed.
  EXPECT_TRUE(run_print(s, std::string(kClearField) + "10<Enter>j "));
  EXPECT_EQ(s.state.settings.page_row, 10);
  EXPECT_EQ(job(s), whole_job(s.state.working, 10));
}

TEST(Print, ThePaperPauseComesAfterTheFirstPartsFormFeed) {
  const std::string whole = fixture_bytes("print/golden_60.prn");
  // The first part reaches up to and including its form feed, hence the + 1.
  const std::string first = whole.substr(0, whole.find('\f') + 1);
  {
    Session s;
    golden_session(s);
    // No key is left for the pause, so the printing stops there and the port shows what was sent
    // before it.
    EXPECT_FALSE(run_print(s, std::string(kClearField) + "5<Enter>j"));
    EXPECT_EQ(s.text(25, 1, 80),
              "  Pause zum Papier wechseln         -- Taste drücken --" + std::string(25, ' '));
    EXPECT_EQ(s.attr_at(25, 80), bar_colours(s.state));
    EXPECT_EQ(job(s), first);
    EXPECT_FALSE(s.machine.printer().is_open());  // closed on the way out all the same
  }
  Session s;
  golden_session(s);
  EXPECT_TRUE(run_print(s, std::string(kClearField) + "5<Enter>jx"));
  EXPECT_EQ(job(s), whole);
  // Both parts belong to one job: the port is not closed and opened again around the pause.
  EXPECT_EQ(s.machine.printer().jobs(), 1);
  EXPECT_EQ(s.text(25, 1, 78), std::string(78, ' '));
}

TEST(Print, TheSettingsForPauseAndFormFeed) {
  const std::string whole = fixture_bytes("print/golden_60.prn");
  std::string bare = whole;
  std::erase(bare, '\f');
  struct Case {
    char pause_wait;
    char form_feed;
    const char* keys;  // after the break row
    // Refers to whole or bare above, which outlive the table.
    const std::string& expected;
  };
  // The x for the pause stands only where a pause is expected. One pause too many would run out of
  // keys and give false; one too few would leave the x in the script.
  const Case cases[] = {
      {'J', 'J', "<Enter>jx", whole},
      {'N', 'J', "<Enter>j", whole},
      {0, 'J', "<Enter>j", whole},  // an empty setting counts as N
      {'J', 'N', "<Enter>jx", bare},
      {'N', 0, "<Enter>j", bare},
  };
  for (const Case& c : cases) {
    Session s;
    golden_session(s);
    s.state.settings.pause_wait = c.pause_wait;
    s.state.settings.form_feed = c.form_feed;
    EXPECT_TRUE(run_print(s, std::string(kClearField) + "5" + c.keys)) << c.pause_wait << c.form_feed;
    EXPECT_EQ(job(s), c.expected) << c.pause_wait << c.form_feed;
    EXPECT_TRUE(s.machine.script_done());
  }
}

TEST(Print, BreakRowNinetyNinePrintsOnePartWithoutAPause) {
  Session s;
  s.run("");
  s.state.working = golden_sheet();
  s.state.flags[0].calculated = true;
  // No key follows the j, so a pause would show as a false result. The sheet is the golden one
  // without the text in row 70, as the fixture has it.
  EXPECT_TRUE(run_print(s, std::string(kClearField) + "99<Enter>j"));
  EXPECT_EQ(job(s), fixture_bytes("print/golden_99.prn"));
}

TEST(Print, AnUncalculatedSheetIsCalculatedFirstAndAnErrorMarkPrintsNothing) {
  Session s;
  s.run("");
  s.state.working = golden_sheet();
  // The cell shows dots in place of a result. After the calculation 2 * 3 = 6.00 must be printed
  // there and the dots must be gone.
  s.state.working.at(6, 1) = {" ..........", "#2#*#3#"};
  s.state.flags[0].calculated = false;
  EXPECT_TRUE(run_print(s, "<Enter>j "));
  EXPECT_TRUE(s.state.flags[0].calculated);
  EXPECT_NE(job(s).find("\r\n         6.00" + std::string(19, ' ') + "\r\n"), std::string::npos);
  EXPECT_EQ(job(s).find(".........."), std::string::npos);

  Session e;
  e.run("");
  e.state.working = golden_sheet();
  e.state.working.at(6, 1) = {" ..........", "(1,1)+FEHLER"};
  e.state.flags[0].calculated = false;
  // The message box takes a key; then printing has ended without a prompt.
  EXPECT_TRUE(run_print(e, "x"));
  EXPECT_EQ(e.machine.printer().jobs(), 0);
  EXPECT_FALSE(e.state.flags[0].calculated);
  // The break row is untouched because the prompt for it never came.
  EXPECT_EQ(e.state.settings.page_row, 66);
}

TEST(Print, APortThatCannotBeOpenedOrWrittenBeepsAndPrintingEnds) {
  for (bool at_open : {true, false}) {
    Session s;
    golden_session(s);
    // Either the opening or the writing fails; both must end alike, with one beep, the port closed
    // and the help key on again.
    at_open ? s.machine.printer().refuse_open("LPT1:") : s.machine.printer().refuse_write("LPT1:");
    int beeps = s.machine.beeps();
    // No pause follows a part the port refused.
    EXPECT_TRUE(run_print(s, std::string(kClearField) + "5<Enter>j")) << at_open;
    EXPECT_EQ(s.machine.beeps(), beeps + 1) << at_open;
    EXPECT_FALSE(s.machine.printer().is_open());
    EXPECT_EQ(job(s), "");
    EXPECT_TRUE(s.state.traps.help_armed);
  }
}

TEST(Print, ThePortOfTheConfiguration) {
  struct Case {
    const char* setting;
    const char* port;
  };
  // An empty setting stands for LPT1:.
  for (Case c : {Case{"LPT2:", "LPT2:"}, Case{"LPT3:", "LPT3:"}, Case{"", "LPT1:"}}) {
    Session s;
    golden_session(s);
    s.state.settings.printer_port = c.setting;
    EXPECT_TRUE(run_print(s, std::string(kClearField) + "5<Enter>jx"));
    // The other two ports are looked at as well, since the job must not reach them.
    for (const char* port : {"LPT1:", "LPT2:", "LPT3:"})
      EXPECT_EQ(job(s, port), std::string(port) == c.port ? fixture_bytes("print/golden_60.prn") : "")
          << '"' << c.setting << "\" " << port;
  }
}

// Kept outside the test because the viewer below is a lambda without captures; it is set to zero
// before use.
int g_help_opened = 0;

TEST(Print, TheHelpKeyIsOffWhileThePrinterRuns) {
  Session s;
  golden_session(s);
  g_help_opened = 0;
  s.state.traps.help_viewer = [](State&) { ++g_help_opened; };
  // F4 at the question opens the help; at the paper pause it is the key.
  EXPECT_TRUE(run_print(s, "<Enter><F4>j<F4>"));
  EXPECT_EQ(g_help_opened, 1);
  EXPECT_EQ(job(s), whole_job(s.state.working, 66));
  EXPECT_TRUE(s.state.traps.help_armed);
}

}  // namespace
