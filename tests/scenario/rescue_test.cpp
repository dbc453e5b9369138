// Rescue files for the modified sheets when the terminal goes away. A DOS
// machine had no terminal to lose; here a closed window or a hang-up would
// take every unsaved change with it, so the program writes each modified
// sheet to a rescue file and names them in a box at the next start (README
// and man page describe both). Keep them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/file_output.h"

#include "ui/app/rescue.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> file_names(const std::vector<Rescue>& rescues) {
  std::vector<std::string> names;
  for (const Rescue& r : rescues) names.push_back(r.file.empty() ? "(nowhere)" : r.file.filename().string());
  return names;
}

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The messages of the boxes the start showed, one snapshot per box.
std::vector<std::string> start_boxes(Session& s, int boxes) {
  std::string script;
  for (int i = 0; i < boxes; ++i) script += "<snap>x";
  s.run(script);
  std::vector<std::string> messages;
  for (size_t i = 0; i < s.machine.snapshots().size(); ++i) {
    std::string row = snapshot_row(s, i, 20);
    size_t first = row.find("Nach");
    messages.push_back(first == std::string::npos ? row : row.substr(first, row.find("  ║") - first));
  }
  return messages;
}

TEST(Rescue, EachModifiedSheetIsWrittenUnderItsOwnName) {
  Session s;
  s.run("A-Text<Enter><Ctrl-B>B-Text<Enter>");
  s.state.flags[0].modified = false;
  EXPECT_EQ(file_names(write_rescue_files(s.state)), std::vector<std::string>{"ZWRETT_B.CAL"});
  s.state.flags[0].modified = true;
  fs::remove(s.dir.path() / "ZWRETT_B.CAL");
  std::vector<Rescue> both = write_rescue_files(s.state);
  EXPECT_EQ(file_names(both), (std::vector<std::string>{"ZWRETT_A.CAL", "ZWRETT_B.CAL"}));
  EXPECT_EQ(both[0].file, s.dir.path() / "ZWRETT_A.CAL");
  // Sheet A is parked while B is current: each file holds its own sheet.
  EXPECT_NE(s.machine.dir().read_file("ZWRETT_A.CAL")->find("\"A-Text     \""), std::string::npos);
  EXPECT_NE(s.machine.dir().read_file("ZWRETT_B.CAL")->find("\"B-Text     \""), std::string::npos);
  EXPECT_EQ(rescue_report(both), "zellwerk: Tabelle A gerettet in " + (s.dir.path() / "ZWRETT_A.CAL").string() +
                                     "\nzellwerk: Tabelle B gerettet in " +
                                     (s.dir.path() / "ZWRETT_B.CAL").string() + "\n");
}

TEST(Rescue, NothingIsWrittenWithoutChanges) {
  Session s;
  s.run("");
  EXPECT_TRUE(write_rescue_files(s.state).empty());
  EXPECT_TRUE(s.machine.dir().find("*.CAL").empty());
}

TEST(Rescue, TheNextStartNamesTheRescueFiles) {
  Session s;
  s.dir.write("ZWRETT_B.CAL", "11,2\r\n\"Datenfelder\"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n");
  s.run("<snap>x");
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  EXPECT_NE(s.machine.snapshots()[0].text(20).find("Nach einem Abbruch gerettet: ZWRETT_B.CAL"), std::string::npos);
  EXPECT_EQ(s.text(20, 1, 30), "19" + std::string(28, ' '));  // the box is gone after the key
}

TEST(Rescue, NamesFollowTheNameRuleAndReadBack) {
  const std::pair<int, const char*> names[] = {
      {1, "ZWRETT_A.CAL"}, {2, "ZWRETTA2.CAL"}, {9, "ZWRETTA9.CAL"},
      {10, "ZWRETA10.CAL"}, {99, "ZWRETA99.CAL"}, {100, "ZWREA100.CAL"}, {999, "ZWREA999.CAL"},
  };
  for (auto [number, name] : names) {
    EXPECT_EQ(rescue_file_name('A', number), name);
    EXPECT_EQ(rescue_file_number(name), std::pair('A', number)) << name;
  }
  EXPECT_EQ(rescue_file_number("zwrettb3.cal"), std::pair('B', 3));
  for (const char* other : {"ZWRETT_C.CAL", "ZWRETTA1.CAL", "ZWRETA02.CAL", "ZWRETTA2.TXT", "ZWRETT.CAL", "KASSE.CAL"})
    EXPECT_EQ(rescue_file_number(other), std::nullopt) << other;
}

TEST(Rescue, ASecondRescueNeverOverwritesTheFirst) {
  Session s;
  s.run("Erste<Enter>");
  write_rescue_files(s.state);
  std::string first = bytes_of(s.dir.path() / "ZWRETT_A.CAL");
  s.run("<Down>Zweite<Enter>");
  EXPECT_EQ(file_names(write_rescue_files(s.state)), std::vector<std::string>{"ZWRETTA2.CAL"});
  // Another spelling of a name is the same file to DOS: it is passed over too.
  fs::rename(s.dir.path() / "ZWRETTA2.CAL", s.dir.path() / "zwretta2.cal");
  EXPECT_EQ(file_names(write_rescue_files(s.state)), std::vector<std::string>{"ZWRETTA3.CAL"});
  EXPECT_EQ(bytes_of(s.dir.path() / "ZWRETT_A.CAL"), first);
  EXPECT_NE(bytes_of(s.dir.path() / "ZWRETTA3.CAL").find("\"Zweite     \""), std::string::npos);

  Session next;
  for (const char* name : {"ZWRETT_A.CAL", "zwretta2.cal", "ZWRETTA3.CAL"})
    fs::copy_file(s.dir.path() / name, next.dir.path() / name);
  EXPECT_EQ(start_boxes(next, 1),
            std::vector<std::string>{"Nach einem Abbruch gerettet: ZWRETT_A.CAL zwretta2.cal ZWRETTA3.CAL"});
}

TEST(Rescue, ManyRescueFilesAreNamedInAsManyBoxesAsTheyNeed) {
  Session s;
  for (int n = 1; n <= 7; ++n) s.dir.write(rescue_file_name(n <= 4 ? 'A' : 'B', n), "");
  EXPECT_EQ(start_boxes(s, 3),
            (std::vector<std::string>{"Nach einem Abbruch gerettet: ZWRETT_A.CAL ZWRETTA2.CAL ZWRETTA3.CAL",
                                      "Nach einem Abbruch gerettet: ZWRETTA4.CAL ZWRETTB5.CAL ZWRETTB6.CAL",
                                      "Nach einem Abbruch gerettet: ZWRETTB7.CAL"}));
}

TEST(Rescue, WhereTheDirectoryTakesNoFileTheRescueGoesToTheRescueDirectories) {
  TempDir elsewhere;
  const fs::path state_dir = elsewhere.path() / "state" / "zellwerk";
  const fs::path temp_dir = elsewhere.path() / "tmp" / "zellwerk-1000";
  Session s;
  s.machine.set_rescue_dirs({state_dir, temp_dir});
  s.run("A-Text<Enter><Ctrl-B>B-Text<Enter>");
  s.machine.dir().fail_next_writes(2, 0);  // a full disk
  std::vector<Rescue> rescues = write_rescue_files(s.state);
  ASSERT_EQ(rescues.size(), 2u);
  EXPECT_EQ(rescues[0].file, state_dir / "ZWRETT_A.CAL");
  EXPECT_EQ(rescues[1].file, state_dir / "ZWRETT_B.CAL");
  EXPECT_EQ(fs::status(state_dir).permissions(), fs::perms::owner_all);  // the user's alone
  EXPECT_NE(bytes_of(rescues[1].file).find("\"B-Text     \""), std::string::npos);
  EXPECT_TRUE(s.machine.dir().find("*.CAL").empty());

  // A state directory that cannot be made: the temporary directory.
  fs::remove_all(elsewhere.path() / "state");
  elsewhere.write("state", "a file in the way");
  s.machine.dir().fail_next_writes(2);
  rescues = write_rescue_files(s.state);
  EXPECT_EQ(rescues[0].file, temp_dir / "ZWRETT_A.CAL");
  EXPECT_EQ(rescues[1].file, temp_dir / "ZWRETT_B.CAL");

  // Nowhere at all: the report says so.
  fs::remove_all(elsewhere.path() / "tmp");
  elsewhere.write("tmp", "a file in the way");
  s.machine.dir().fail_next_writes(2);
  rescues = write_rescue_files(s.state);
  EXPECT_EQ(rescue_report(rescues),
            "zellwerk: Tabelle A konnte nicht gerettet werden\nzellwerk: Tabelle B konnte nicht gerettet werden\n");
}

// Both rescue directories made beforehand by someone else (refused, since
// they could have planted links there): the sheets go to one fresh
// directory of the user's own, and the report names it.
TEST(Rescue, WhereBothRescueDirectoriesAreTakenAFreshOneIsMade) {
  TempDir elsewhere;
  const fs::path state_dir = elsewhere.path() / "state" / "zellwerk";
  const fs::path temp_dir = elsewhere.path() / "tmp" / "zellwerk-1000";
  for (const fs::path& dir : {state_dir, temp_dir}) {
    fs::create_directories(dir);
    // Another user's; without the rights to give it away, one that others
    // may write to, which is refused as well.
    if (chown(dir.c_str(), 65534, 65534) != 0) fs::permissions(dir, fs::perms::all);
  }
  Session s;
  s.machine.set_rescue_dirs({state_dir, temp_dir});
  s.machine.set_fresh_rescue_prefixes({elsewhere.path() / "voll" / "zellwerk-1000-", elsewhere.path() / "tmp" / "zellwerk-1000-"});
  s.run("A-Text<Enter><Ctrl-B>B-Text<Enter>");
  s.machine.dir().fail_next_writes(2);
  std::vector<Rescue> rescues = write_rescue_files(s.state);
  ASSERT_EQ(rescues.size(), 2u);
  const fs::path fresh = rescues[0].file.parent_path();
  EXPECT_EQ(fresh.parent_path(), elsewhere.path() / "tmp");
  EXPECT_EQ(fresh.filename().string().rfind("zellwerk-1000-", 0), 0u) << fresh;
  EXPECT_EQ(fresh.filename().string().size(), std::string("zellwerk-1000-XXXXXX").size());
  EXPECT_TRUE(private_dir(fresh));
  EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_all);
  EXPECT_EQ(rescues[1].file, fresh / "ZWRETT_B.CAL");
  EXPECT_NE(bytes_of(fresh / "ZWRETT_A.CAL").find("\"A-Text     \""), std::string::npos);
  EXPECT_TRUE(fs::is_empty(state_dir));
  EXPECT_TRUE(fs::is_empty(temp_dir));
  EXPECT_EQ(rescue_report(rescues), "zellwerk: Tabelle A gerettet in " + (fresh / "ZWRETT_A.CAL").string() +
                                        "\nzellwerk: Tabelle B gerettet in " + (fresh / "ZWRETT_B.CAL").string() + "\n");
}

TEST(Rescue, TheNextStartNamesRescueFilesOfTheRescueDirectories) {
  TempDir elsewhere;
  const fs::path state_dir = elsewhere.path() / "zellwerk";
  fs::create_directory(state_dir);
  fs::permissions(state_dir, fs::perms::owner_all);
  std::ofstream(state_dir / "ZWRETT_B.CAL") << "";
  std::ofstream(state_dir / "KASSE.CAL") << "";
  Session s;
  s.machine.set_rescue_dirs({state_dir, elsewhere.path() / "fehlt"});
  s.dir.write("ZWRETT_A.CAL", "");
  std::vector<std::string> boxes = start_boxes(s, 2);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "Nach einem Abbruch gerettet: ZWRETT_A.CAL");
  // A long directory loses its beginning, never the names.
  std::string dir = state_dir.string();
  std::string shown = dir.size() > 22 ? "..." + dir.substr(dir.size() - 19) : dir;
  EXPECT_EQ(boxes[1], "Nach einem Abbruch gerettet in " + shown + ": ZWRETT_B.CAL");
}

}  // namespace
