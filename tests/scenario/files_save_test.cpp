// Saving: the name rule, the format and overwrite questions, quick save, the
// save question's J, and saves that fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../fixtures/golden_sheet.h"
#include "engine/files/worksheet_file.h"
#include "ui/files/save.h"
#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace fs = std::filesystem;

namespace {

void run_save(Session& s, std::string_view script) {
  s.call(script, [](State& st) { save(st); });
}

// A started program whose sheet A is the golden sheet with unsaved changes.
void golden_session(Session& s, SheetNames names = {}) {
  s.run("");
  s.state.working = golden_sheet();
  s.state.flags[0] = {true, true};
  s.state.names = std::move(names);
}

std::string file_bytes(const Session& s, const std::string& name) {
  std::ifstream in(s.dir.path() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Save, WritesTheGoldenFileWithItsPromptsAndDots) {
  Session s;
  golden_session(s);
  run_save(s, "<snap>golden<snap><Enter><snap><Enter>");
  EXPECT_EQ(file_bytes(s, "GOLDEN.CAL"), fixture_bytes("GOLDEN.CAL"));
  EXPECT_EQ(s.state.names, (SheetNames{"GOLDEN", "GOLDEN.CAL"}));
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_EQ(s.state.input_text, "GOLDEN.CAL");  // the load prompt offers it

  // A sheet never saved: the field starts empty.
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 79), "  Abspeichern:  Dateiname (ohne Erw.) __________" + std::string(31, ' '));
  EXPECT_EQ(s.machine.snapshots()[0].at(25, 39).attr, cell_colours(s.state));
  EXPECT_EQ(s.machine.snapshots()[0].at(25, 49).attr, bar_colours(s.state));
  EXPECT_EQ(snapshot_row(s, 1, 25, 39, 10), "_golden___");
  EXPECT_EQ(snapshot_row(s, 2, 25, 1, 79),
            "  Abspeichern:     (Return) = im ZELLWERK-Format    (A) = als ASCII-Datei" + std::string(6, ' '));
  // The formula records' dots over the blanked display dots.
  EXPECT_EQ(s.text(25, 1, 79), "   Ich speichere  " + std::string(33, '.') + std::string(28, ' '));
}

TEST(Save, NameRuleUpperCasesUmlautsAndRefusesAPoint) {
  Session s;
  golden_session(s, {"ALT", "ALT.CAL"});
  int beeps = s.machine.beeps();
  run_save(s, "a.b<Enter><snap>");
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  // The prompt again, offering the proposed name, not the refused one.
  EXPECT_EQ(snapshot_row(s, 0, 25, 39, 10), "_ALT______");
  run_save(s, "müll<Enter><Enter>");
  // The host names the file in UTF-8; the program's own name is code page 437.
  EXPECT_EQ(file_bytes(s, "MÜLL.CAL"), fixture_bytes("GOLDEN.CAL"));
  EXPECT_EQ(s.state.names.file_name, cp437("MÜLL.CAL"));
}

// The proposed name is replaced by a key typed at the first position, also
// after the name was edited and the cursor went back there.
TEST(Save, AKeyTypedAtTheFirstPositionReplacesTheProposedName) {
  Session s;
  golden_session(s, {"RS", "RS.CAL"});
  run_save(s, "<End>X<snap><Home>Q<snap><Enter><Enter>");
  EXPECT_EQ(snapshot_row(s, 0, 25, 39, 10), "_RSX______");
  EXPECT_EQ(snapshot_row(s, 1, 25, 39, 10), "_Q________");
  EXPECT_TRUE(fs::exists(s.dir.path() / "Q.CAL"));
  EXPECT_EQ(s.state.names.file_name, "Q.CAL");
}

TEST(Save, OverwriteNThenEscKeepsTheNamesAndTheOldFile) {
  Session s;
  golden_session(s, {"ALT", "ALT.CAL"});
  s.dir.write("x.cal", "alt");  // written elsewhere in lower case
  run_save(s, "x<Enter><Enter><snap>n<snap><Esc>");
  EXPECT_EQ(snapshot_row(s, 0, 25),
            "   Möchten Sie die Datei  X.CAL  überschreiben?" + std::string(12, ' ') + "(j)a oder (n)ein" +
                std::string(5, ' '));
  EXPECT_FALSE(s.machine.snapshots()[0].cursor.visible);
  EXPECT_EQ(snapshot_row(s, 1, 25, 39, 10), "_X________");  // the refused name
  EXPECT_EQ(s.state.names, (SheetNames{"ALT", "ALT.CAL"}));
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_EQ(file_bytes(s, "x.cal"), "alt");

  // Esc is no answer to the question; J writes over the one file.
  run_save(s, "x<Enter><Enter><Esc>j");
  EXPECT_EQ(file_bytes(s, "x.cal"), fixture_bytes("GOLDEN.CAL"));
  // One file: x.cal beside ZELLWERK.CFG.
  EXPECT_EQ(std::distance(fs::directory_iterator(s.dir.path()), fs::directory_iterator()), 2);
  EXPECT_EQ(s.state.names, (SheetNames{"X", "X.CAL"}));
}

TEST(Save, QuickSaveAfterATextExportWritesTheTextFileAgain) {
  Session s;
  golden_session(s);
  // Without a file the quick-save key opens the dialogue.
  s.call("<snap><Esc>", quick_save);
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 15), "  Abspeichern: ");

  run_save(s, "x<Enter>a");
  EXPECT_EQ(s.state.names, (SheetNames{"X", "X.TXT"}));
  EXPECT_TRUE(s.state.flags[0].modified);  // a text file is no saved sheet
  EXPECT_EQ(file_bytes(s, "X.TXT").substr(0, 32), "Umsatz, MaiKosten,    Summe   \r\n");

  s.state.working.at(1, 1).display = "Juni       ";
  bool written = false;
  s.call("", [&](State& st) { written = quick_save(st); });  // no key: no question
  EXPECT_TRUE(written);
  EXPECT_EQ(file_bytes(s, "X.TXT").substr(0, 32), "Juni       Kosten,    Summe   \r\n");
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_FALSE(fs::exists(s.dir.path() / "X.CAL"));
}

TEST(Save, AFailedWriteIsNeverASave) {
  struct Case {
    const char* what;
    void (*prepare)(Session& s);
  };
  const Case cases[] = {
      {"a directory in place of the file", [](Session& s) { fs::create_directory(s.dir.path() / "X.CAL"); }},
      // The new contents go to a temporary file beside the old one first;
      // something in its way stops the write before the old file is touched.
      {"the temporary file cannot be made",
       [](Session& s) {
         std::ofstream(s.dir.path() / "X.CAL", std::ios::binary) << "alt\r\n";
         s.machine.dir().set_write_hooks({}, [](int) { return std::string("AAAAAA"); });
         fs::create_directory(s.dir.path() / ".zellwerk-X.CAL-AAAAAA");
       }},
      {"the directory is gone", [](Session& s) { fs::remove_all(s.dir.path()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    golden_session(s, {"ALT", "ALT.CAL"});
    c.prepare(s);
    bool had_file = fs::is_regular_file(s.dir.path() / "X.CAL");
    int beeps = s.machine.beeps();
    bool written = true;
    s.call(had_file ? "x<Enter><Enter>j" : "x<Enter><Enter>", [&](State& st) { written = save(st); });
    EXPECT_FALSE(written);
    EXPECT_EQ(s.machine.beeps(), beeps + 1);
    EXPECT_EQ(s.state.names, (SheetNames{"ALT", "ALT.CAL"}));
    EXPECT_TRUE(s.state.flags[0].modified);
    if (had_file) {
      EXPECT_EQ(file_bytes(s, "X.CAL"), "alt\r\n");
    }
    EXPECT_EQ(s.state.traps.help_armed, !s.state.settings.keys.help.empty());
  }
}

// A FIFO whose reader holds it open and never reads: the save fails as on a
// full disk, and Esc ends the wait at once.
TEST(Save, AFifoThatTakesNothingFailsLikeAFullDiskAndEscEndsTheWait) {
  Session s;
  golden_session(s, {"ALT", "ALT.CAL"});
  ASSERT_EQ(::mkfifo((s.dir.path() / "FF.CAL").c_str(), 0600), 0);
  int never_read = ::open((s.dir.path() / "FF.CAL").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(never_read, 0);
  // The smallest pipe: the golden sheet fills it.
  ::fcntl(never_read, F_SETPIPE_SZ, 4096);
  for (int r = 1; r <= kLastRow; ++r) s.state.working.at(r, 1) = {std::string(75, 'T'), kTextTag};
  NoProgress none;
  ASSERT_GT(write_worksheet_file(s.state.working, none).size(), 4096u * 2);
  int beeps = s.machine.beeps();
  run_save(s, "FF<Enter><Enter><Esc>");
  ::close(never_read);
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_EQ(s.state.names, (SheetNames{"ALT", "ALT.CAL"}));
  struct stat st{};
  EXPECT_TRUE(::lstat((s.dir.path() / "FF.CAL").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

TEST(Save, JAtTheQuestionOfNewSavesWithTheBoxKept) {
  Session s;
  golden_session(s);
  s.state.cursor_row = s.state.previous_row = 10;  // the cursor cell lies under the box
  s.state.cursor_window_row = s.state.previous_window_row = 10;
  s.run("<Alt-N>j<snap>neu<Enter><Enter>");
  EXPECT_EQ(snapshot_row(s, 0, 9, 27, 29), " ╔═════════════════════════╗ ");
  EXPECT_EQ(snapshot_row(s, 0, 11, 27, 29), " ║   [∙A∙]  abspeichern?   ║ ");
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 15), "  Abspeichern: ");
  EXPECT_EQ(file_bytes(s, "NEU.CAL"), fixture_bytes("GOLDEN.CAL"));
  // Saved, so New went on and cleared the sheet.
  EXPECT_EQ(s.state.working.at(2, 1).display, std::string(11, ' '));
  EXPECT_FALSE(s.state.flags[0].modified);
}

TEST(Save, JAtTheQuestionThenEscAsksAgain) {
  Session s;
  golden_session(s);
  s.run("<Alt-N>j<Esc><snap>");
  EXPECT_EQ(snapshot_row(s, 0, 13, 27, 29), " ║    (J)a oder (N)ein     ║ ");
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_EQ(s.state.working.at(2, 1).display, "     123.46");
}

TEST(Save, ASheetThatIsNotCalculatedIsRecalculatedFirst) {
  Session s;
  s.run("");
  s.state.working.at(1, 1) = {"       2.00", kValueTag};
  s.state.working.at(1, 2) = {" ..........", "(1,1)*#3#"};
  s.state.flags[0] = {true, false};
  run_save(s, "r<Enter><Enter>");
  EXPECT_NE(file_bytes(s, "R.CAL").find("1,2,\"       6.00\"\r\n"), std::string::npos);
  EXPECT_TRUE(s.state.flags[0].calculated);

  // An error mark stops the recalculation and the save with it.
  s.state.working.at(3, 1) = {" ..........", "(1,1)+FEHLER"};
  s.state.flags[0] = {true, false};
  bool written = true;
  s.call("<Esc>", [&](State& st) { written = save(st); });
  EXPECT_FALSE(written);
  EXPECT_TRUE(s.state.flags[0].modified);
  EXPECT_EQ(s.state.names, (SheetNames{"R", "R.CAL"}));
}

}  // namespace
