// Loading: the file list, the name, files that are missing or are no
// worksheet files, and a worksheet name given at start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "../fixtures/golden_sheet.h"
#include "ui/files/load.h"
#include "harness.h"
#include "ui/files/save_question.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace fs = std::filesystem;

namespace {

// Runs the load dialogue on the keys of the script. A script that runs out while load still waits
// ends there without an error, since the result of call is dropped, so a test has to check the
// state or a snapshot to know how far it came.
void run_load(Session& s, std::string_view script) {
  s.call(script, [](State& st) { load(st); });
}

// What no file may break: the column layout of the sheet and cells exactly as
// wide as their columns, inside the grid.
void expect_invariants(const State& st) {
  const CellSet& set = st.working;
  int used = used_columns(set);
  EXPECT_GE(used, 1);
  EXPECT_LE(used, kMaxUsedColumns);
  // Columns lie side by side without a gap: each must begin where the widths before it end. The
  // golden sheet's widths 11, 11 and 8 put its columns at start, start + 11 and start + 22.
  int start = kFirstCellScreenColumn;
  for (int c = 1; c <= used; ++c) {
    const Column& col = set.columns[c];
    EXPECT_GE(col.width, 3);
    EXPECT_GE(col.width, col.decimals + 3);
    EXPECT_GE(col.decimals, 0);
    EXPECT_LE(col.decimals, 17);
    EXPECT_EQ(col.start, start) << "column " << c;
    start += col.width;
    for (int r = 1; r <= kLastRow; ++r) {
      const Cell& cell = set.at(r, c);
      EXPECT_EQ(static_cast<int>(cell.display.size()), col.width) << r << "," << c;
      // Quotes enclose the text and the formula in a worksheet file, so one inside a cell would
      // end its field early when the sheet is saved. Joining both strings lets one search cover
      // them.
      EXPECT_EQ((cell.display + cell.formula).find('"'), std::string::npos) << r << "," << c;
      // Blank and text cells carry a tag in place of a formula, so no cell may come out of a load
      // with an empty one; the file case with the formula "" tries just that.
      EXPECT_FALSE(cell.formula.empty()) << r << "," << c;
    }
  }
  EXPECT_LE(start, kLastCellScreenColumn + 1);
  EXPECT_EQ(set.columns[kLastColumn].width, 0);
  EXPECT_LE(st.cursor_column, used);
}

TEST(Load, TheGoldenFileGivesBackTheSheetInSheetB) {
  Session s;
  // Ctrl-B makes sheet B the working sheet and leaves A in parked, so the results below are read
  // at index 1 and parked must come through unchanged.
  s.run("<Ctrl-B>");
  fs::copy_file(fixture_path("GOLDEN.CAL"), s.dir.path() / "golden.cal");  // written elsewhere in lower case
  // Frozen rows, a window scrolled down and a cursor off the first cell: load has to reset all of
  // it, which a fresh state could not show.
  s.state.frozen_rows[1] = 2;
  s.state.window_top = 30;
  s.state.window_bottom = 51;
  s.state.cursor_row = 40;
  s.state.cursor_column = 5;
  CellSet sheet_a = s.state.parked;
  run_load(s, "<snap>golden<Enter>");

  EXPECT_EQ(snapshot_row(s, 0, 3, 5, 9), "GOLDEN   ");
  EXPECT_EQ(s.machine.snapshots()[0].at(3, 5).attr, attr(s.state.colours.bar_text, s.state.colours.cell_text));
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 79), "  Laden:  Dateiname (ohne Erw.) __________" + std::string(37, ' '));

  CellSet golden = golden_sheet();
  for (int c = 1; c <= kLastColumn; ++c) {
    if (c <= 3) {
      EXPECT_EQ(s.state.working.columns[c], golden.columns[c]);
      for (int r = 1; r <= kLastRow; ++r) EXPECT_EQ(s.state.working.at(r, c), golden.at(r, c)) << r << "," << c;
    } else {
      EXPECT_EQ(s.state.working.columns[c].width, 0);
      EXPECT_EQ(s.state.working.columns[c].decimals, 2);
    }
  }
  EXPECT_EQ(s.state.flags[1], (SheetFlags{false, true}));
  EXPECT_EQ(s.state.names, (SheetNames{"GOLDEN", "GOLDEN.CAL"}));
  EXPECT_EQ(s.state.frozen(), 0);
  EXPECT_EQ(s.state.frozen_rows[1], 0);
  EXPECT_EQ(s.state.window_top, 1);
  EXPECT_EQ(s.state.cursor_row, 1);
  EXPECT_EQ(s.state.cursor_column, 1);
  EXPECT_EQ(s.state.parked, sheet_a);
  EXPECT_EQ(s.text(2, 1, 32), " 1Umsatz, MaiKosten,    Summe   ");
  EXPECT_EQ(s.text(1, 1, 32), "≡≡<    1    ><    2    ><   3  >");
  EXPECT_EQ(s.text(25, 1, 79), "   Ich lade  " + std::string(66, ' '));  // five records: no dot
  expect_invariants(s.state);
}

TEST(Load, AMissingFileShowsItsMessageAndTheNameAgain) {
  Session s;
  s.run("");
  s.state.names = {"ALT", "ALT.CAL"};
  s.state.working.at(1, 1).display = "bleibt     ";
  CellSet before = s.state.working;
  run_load(s, "nix<Enter><snap> <snap><Esc>");
  EXPECT_EQ(snapshot_row(s, 0, 20, 4, 60), " │  Die Datei NIX.CAL ist nicht im aktuellen Verzeichnis  ║ ");
  EXPECT_EQ(snapshot_row(s, 1, 25, 33, 10), "_NIX______");
  EXPECT_EQ(s.state.working, before);
  // The current name is gone; the file name stays the one tried until a
  // later load, save or New.
  EXPECT_EQ(s.state.names, (SheetNames{"", "NIX.CAL"}));
}

TEST(Load, ARefusedNameBeepsAndF3IsRefusedToo) {
  Session s;
  s.run("");
  int beeps = s.machine.beeps();
  run_load(s, "a b<Enter><F3><snap><Esc>");
  EXPECT_EQ(s.machine.beeps(), beeps + 2);
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 9), "  Laden: ");
}

struct FileCase {
  const char* what;
  // A std::string, since the binary case holds zero bytes: it is built with its length of 17,
  // where a plain C string would end at the first of them.
  std::string bytes;
  bool refused;
};

std::vector<FileCase> file_cases() {
  std::string golden = fixture_bytes("GOLDEN.CAL");
  // Cuts the golden file just before the first place where the marker stands. A marker that is not
  // in it would give the whole file, as find then returns npos.
  auto upto = [&](const char* marker) { return golden.substr(0, golden.find(marker)); };
  // A start that passes as a worksheet: one column 11 wide with 2 decimals, then the mark of the
  // data fields. Several cases append their records to it.
  const std::string one = "11,2\r\n\"Datenfelder\"\r\n";
  return {
      {"truncated before Datenfelder", upto("\"Datenfelder\""), true},
      {"truncated before Formelfelder", upto("\"Formelfelder\""), false},
      {"truncated before Ende", upto("\"Ende\""), false},
      {"column line 0,2", "0,2\r\n\"Datenfelder\"\r\n", true},
      {"column line 80,2", "80,2\r\n\"Datenfelder\"\r\n", true},
      {"column line 12", "12\r\n\"Datenfelder\"\r\n1,1,\"zw\x94lf\"\r\n", false},
      {"rows 0 and 120", one + "0,1,\"null\"\r\n120,1,\"x\"\r\n\"Formelfelder\"\r\n120,1,\"(1,1)\"\r\n\"Ende\"\r\n", false},
      {"a quote missing", one + "1,1,\"offen\r\n2,1,halb\"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n", false},
      {"an empty file", "", true},
      {"a binary file", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00\r\n\xFF\xFE\x00\"\x13", 17), true},
      {"an empty formula and a long text",
       one + "1,1,\"" + std::string(300, 'x') + "\"\r\n\"Formelfelder\"\r\n1,1,\"\"\r\n\"Ende\"\r\n", false},
  };
}

TEST(Load, AFileThatIsNoWorksheetIsRefusedAndAnyOtherKeepsTheInvariants) {
  for (const FileCase& c : file_cases()) {
    SCOPED_TRACE(c.what);
    Session s;
    s.run("");
    s.state.working.at(1, 1) = {"vorher     ", kTextTag};
    s.state.names = {"ALT", "ALT.CAL"};
    // Unmodified, so no save question takes the keys; not calculated, so an accepted file shows by
    // turning that flag to true.
    s.state.flags[0] = {false, false};
    CellSet before = s.state.working;
    s.dir.write("BAD.CAL", c.bytes);
    // A refused file needs both Esc, one for the message and one for the prompt that comes back.
    // An accepted one needs neither, and only the refused cases look at the snapshot.
    run_load(s, "bad<Enter><snap><Esc><Esc>");
    if (c.refused) {
      EXPECT_EQ(snapshot_row(s, 0, 20, 4, 54), " │  Die Datei BAD.CAL ist nicht im ZELLWERK-Format  ║ ");
      EXPECT_EQ(s.state.working, before);
      EXPECT_EQ(s.state.names, (SheetNames{"", "ALT.CAL"}));
      EXPECT_EQ(s.state.flags[0], (SheetFlags{false, false}));
    } else {
      EXPECT_EQ(s.state.names, (SheetNames{"BAD", "BAD.CAL"}));
      EXPECT_EQ(s.state.flags[0], (SheetFlags{false, true}));
    }
    EXPECT_EQ(s.state.traps.help_armed, !s.state.settings.keys.help.empty());
    expect_invariants(s.state);
  }
}

TEST(Load, AListOf161NamesWaitsForAKeyAfter160) {
  Session s;
  s.run("");
  for (int i = 160; i >= 0; --i) {  // in reverse: the list sorts them
    char name[16];
    std::snprintf(name, sizeof name, "N%03d.CAL", i);
    s.dir.write(name, "");
  }
  run_load(s, "<snap>x<snap><Esc>");
  ASSERT_EQ(s.machine.snapshots().size(), 2u);
  EXPECT_EQ(snapshot_row(s, 0, 3, 5, 20), "N000     N001     N0");
  // The names run along the rows, 8 to a row and 9 columns apart from column 5. N159 is entry 19 *
  // 8 + 7 counted from 0, so it stands on row 3 + 19 = 22 at column 5 + 7 * 9 = 68, the last of
  // the 160 places.
  EXPECT_EQ(snapshot_row(s, 0, 22, 68, 13), "N159         ");
  EXPECT_EQ(snapshot_row(s, 0, 24, 27, 28), "  Bitte eine Taste drücken  ");
  // The 161st name over the first, the others left as they were.
  EXPECT_EQ(snapshot_row(s, 1, 3, 5, 18), "N160     N001     ");
  // The key went to the list, not into the field.
  EXPECT_EQ(snapshot_row(s, 1, 25, 33, 10), "__________");
}

TEST(Load, AModifiedSheetIsOfferedForSavingFirst) {
  Session s;
  s.run("");
  fs::copy_file(fixture_path("GOLDEN.CAL"), s.dir.path() / "GOLDEN.CAL");
  s.state.working.at(1, 1) = {"Entwurf    ", kTextTag};
  s.state.flags[0] = {true, true};
  s.state.names = {"ALT", "ALT.CAL"};
  // j accepts the save, the two Enter take the proposed name and the worksheet format, and then
  // the load prompt is up. Home and Ctrl-End empty the field of the offered name before golden is
  // typed.
  run_load(s, "j<Enter><Enter><snap><Home><Ctrl-End>golden<Enter>");
  std::ifstream in(s.dir.path() / "ALT.CAL", std::ios::binary);
  std::string alt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(alt.find("1,1,\"Entwurf    \""), std::string::npos);
  // The load field offers the file name of that save.
  EXPECT_EQ(snapshot_row(s, 0, 25, 33, 10), "_ALT.CAL__");
  EXPECT_EQ(s.state.names, (SheetNames{"GOLDEN", "GOLDEN.CAL"}));
  EXPECT_EQ(s.state.working.at(1, 1).display, "Umsatz, Mai");
}

TEST(Load, EscLeavesTheSheetAndItsFileButNotItsName) {
  Session s;
  s.run("");
  s.state.names = {"ALT", "ALT.CAL"};
  s.state.working.at(1, 1) = {"bleibt     ", kTextTag};
  s.state.flags[0] = {false, false};
  run_load(s, "<Esc>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "bleibt     ");
  EXPECT_EQ(s.state.names, (SheetNames{"", "ALT.CAL"}));
  EXPECT_EQ(s.state.flags[0], (SheetFlags{false, false}));
}

TEST(LoadAtStart, AGivenNameIsLoadedRefusedOrLeadsIntoTheDialogue) {
  {
    Session s;
    fs::copy_file(fixture_path("GOLDEN.CAL"), s.dir.path() / "GOLDEN.CAL");
    bool loaded = false;
    s.call("", [&](State& st) { loaded = load_named(st, "golden"); });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(s.state.names, (SheetNames{"GOLDEN", "GOLDEN.CAL"}));
    EXPECT_EQ(s.state.working.at(2, 3).display, "     135");
  }
  {
    Session s;
    s.run("");
    int beeps = s.machine.beeps();
    // Starts as true, so the check below fails if load_named waits for a key instead of returning:
    // the empty script would then end the call with loaded unchanged.
    bool loaded = true;
    s.call("", [&](State& st) { loaded = load_named(st, "a.b"); });
    EXPECT_FALSE(loaded);
    EXPECT_EQ(s.machine.beeps(), beeps + 1);
    EXPECT_EQ(s.state.names, SheetNames{});
  }
  {
    Session s;
    // The missing file leads into the load dialogue. The script runs out at its prompt, so
    // load_named does not return here and only the screen is checked.
    s.call("<snap> <snap>", [](State& st) { load_named(st, "nix"); });
    EXPECT_EQ(snapshot_row(s, 0, 20, 4, 60), " │  Die Datei NIX.CAL ist nicht im aktuellen Verzeichnis  ║ ");
    EXPECT_EQ(snapshot_row(s, 1, 25, 1, 42), "  Laden:  Dateiname (ohne Erw.) _NIX______");
  }
}

}  // namespace
