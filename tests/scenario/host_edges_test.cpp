// The program at the edges of the host's files: sheets behind links or with
// a mode of their own, leftovers of a killed save, files larger than any
// worksheet, numbers larger than any number.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../fixtures/golden_sheet.h"
#include "ui/files/load.h"
#include "engine/files/worksheet_file.h"
#include "harness.h"
#include "ui/files/save_question.h"

namespace fs = std::filesystem;

namespace {

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void golden_session(Session& s) {
  s.run("");
  s.state.working = golden_sheet();
  s.state.flags[0] = {true, true};
}

TEST(HostEdges, ASaveKeepsTheModeAndWritesThroughTheLink) {
  TempDir elsewhere;
  elsewhere.write("KASSE.CAL", "alt\r\n");
  fs::permissions(elsewhere.path() / "KASSE.CAL", fs::perms::owner_read | fs::perms::owner_write);
  Session s;
  fs::create_symlink(elsewhere.path() / "KASSE.CAL", s.dir.path() / "KASSE.CAL");
  golden_session(s);
  s.run("<Alt-A>kasse<Enter><Enter>j");
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_TRUE(fs::is_symlink(s.dir.path() / "KASSE.CAL"));
  EXPECT_EQ(bytes_of(elsewhere.path() / "KASSE.CAL"), fixture_bytes("GOLDEN.CAL"));
  EXPECT_EQ(fs::status(elsewhere.path() / "KASSE.CAL").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  // The quick save goes the same way.
  s.state.flags[0].modified = true;
  s.run("<F2>");
  EXPECT_TRUE(fs::is_symlink(s.dir.path() / "KASSE.CAL"));
  EXPECT_FALSE(s.state.flags[0].modified);
}

TEST(HostEdges, LeftoversOfAKilledSaveAreNeverListedOrLoaded) {
  Session s;
  s.dir.write(".zellwerk-KASSE.CAL-x1Y2z3", fixture_bytes("GOLDEN.CAL"));
  s.dir.write("KASSE.CAL", fixture_bytes("GOLDEN.CAL"));
  s.run("");
  EXPECT_EQ(s.machine.dir().find("*.cal"), std::vector<std::string>{"KASSE.CAL"});
  EXPECT_FALSE(s.machine.dir().exists(".zellwerk-KASSE.CAL-x1Y2z3"));
  // The next save of that name takes the leftover away.
  s.state.flags[0].modified = true;
  s.run("<Alt-A>kasse<Enter><Enter>j");
  std::vector<std::string> all;
  for (const auto& entry : fs::directory_iterator(s.dir.path())) all.push_back(entry.path().filename().string());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{"KASSE.CAL", "ZELLWERK.CFG"}));
}

TEST(HostEdges, AFileLargerThanAnyWorksheetIsRefusedUnread) {
  Session s;
  s.run("");
  // Three gigabytes that take no room on the disk.
  std::ofstream(s.dir.path() / "RIESIG.CAL") << "11,2\r\n";
  fs::resize_file(s.dir.path() / "RIESIG.CAL", std::uintmax_t{3} << 30);
  s.call("riesig<Enter><snap><Esc><Esc>", [](State& st) { load(st); });
  EXPECT_EQ(snapshot_row(s, 0, 20, 4, 57), " │  Die Datei RIESIG.CAL ist nicht im ZELLWERK-Format  ║ ");

  // A file of the largest size, nearly all of it blank lines, is read.
  std::string bytes = "11,2\r\n\"Datenfelder\"\r\n";
  const std::string tail = "1,1,\"geladen    \"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n";
  bytes += std::string(kMaxWorksheetBytes - bytes.size() - tail.size(), '\n') + tail;
  ASSERT_EQ(bytes.size(), kMaxWorksheetBytes);
  s.dir.write("GROSS.CAL", bytes);
  s.call("gross<Enter>", [](State& st) { load(st); });
  EXPECT_EQ(s.state.working.at(1, 1).display, "geladen    ");
  EXPECT_EQ(read_worksheet_file(bytes + "\n"), std::nullopt);  // one byte more is too much
}

TEST(HostEdges, ANumberBeyondAnyNumberLoadsAsANumberTooLongForItsCell) {
  Session s;
  s.run("");
  s.dir.write("HUGE.CAL", bytes_of(fs::path(ZELLWERK_SHARE_DIR).parent_path() / "tests/tool/bad/HUGE.CAL"));
  s.call("huge<Enter><snap> ", [](State& st) { load(st); });
  EXPECT_EQ(snapshot_row(s, 0, 20, 4, 75),
            " │  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ║ ");
  EXPECT_EQ(s.text(3, 3, 11), "≈      0.00");
}

}  // namespace
