// Rescue files for the modified sheets when the terminal goes away. A DOS
// machine had no terminal to lose; here a closed window or a hang-up would
// take every unsaved change with it, so the program writes each modified
// sheet to a rescue file and names them in a box at the next start (README
// and man page describe both). Keep them.
#include <gtest/gtest.h>

#include "ui/app/rescue.h"
#include "harness.h"

namespace {

TEST(Rescue, EachModifiedSheetIsWrittenUnderItsOwnName) {
  Session s;
  s.run("A-Text<Enter><Ctrl-B>B-Text<Enter>");
  s.state.flags[0].modified = false;
  EXPECT_EQ(write_rescue_files(s.state), std::vector<std::string>{"ZWRETT_B.CAL"});
  s.state.flags[0].modified = true;
  EXPECT_EQ(write_rescue_files(s.state), (std::vector<std::string>{"ZWRETT_A.CAL", "ZWRETT_B.CAL"}));
  // Sheet A is parked while B is current: each file holds its own sheet.
  EXPECT_NE(s.machine.dir().read_file("ZWRETT_A.CAL")->find("\"A-Text     \""), std::string::npos);
  EXPECT_NE(s.machine.dir().read_file("ZWRETT_B.CAL")->find("\"B-Text     \""), std::string::npos);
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

}  // namespace
