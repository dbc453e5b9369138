// The colour switches and the usage text of a wrong switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "../fixtures/golden_sheet.h"
#include "ui/app/command_line.h"
#include "ui/app/program.h"
#include "engine/config/adapter.h"
#include "harness.h"
#include "platform/cp437.h"

namespace {

TEST(CommandLine, AWrongSwitchShowsTheUsageAndEnds) {
  // The minus sign is the Unix way of writing a switch, and no switch here.
  for (const char* tail : {"/X", "-F", "KASSE -m"}) {
    Session s;
    s.command_tail = tail;
    s.answer_banner = false;
    s.run("<snap>x");
    ASSERT_TRUE(s.ended) << tail;
    EXPECT_EQ(s.exit_status, 2) << tail;
    const Video& usage = s.machine.snapshots().at(0);
    EXPECT_EQ(usage.text(1, 1, 24), "Aufruf von ZELLWERK mit:") << tail;
    EXPECT_EQ(usage.text(3, 1, 29), "  ZELLWERK [/F|M] [Dateiname]");
    EXPECT_EQ(usage.text(17, 1, 54), "  ZELLWERK /F Dateiname   oder   ZELLWERK Dateiname /F");
    EXPECT_EQ(cp437_to_utf8(usage.text(22, 1, 32)), "     -----  Taste drücken  -----");
    EXPECT_TRUE(usage.works_at_top);  // a window of 24 rows shows its first line
    // The alternate screen takes it away on the way out: the shell gets it.
    EXPECT_EQ(parting_message(s.exit_status), usage_text());
  }
}

TEST(CommandLine, ALongNameIsCutToEightCharactersAsDosCutIt) {
  Session s;
  s.answer_banner = false;
  std::filesystem::copy_file(fixture_path("GOLDEN.CAL"), s.dir.path() / "GOLDENXY.CAL");
  s.command_tail = "GOLDENXYZ";
  s.run("");
  EXPECT_FALSE(s.ended);
  EXPECT_EQ(s.state.names, (SheetNames{"GOLDENXY", "GOLDENXY.CAL"}));
  EXPECT_EQ(s.machine.beeps(), 0);
  EXPECT_EQ(s.text(2, 1, 32), " 1Umsatz, MaiKosten,    Summe   ");
}

TEST(CommandLine, SwitchesOverTheAdaptersChoice) {
  struct Case {
    const char* tail;
    BiosFacts bios;
    bool monochrome;
  } cases[] = {
      {"/m", BiosFacts::vga(), true},
      {"/F", BiosFacts::hercules(), false},
      {"", BiosFacts::hercules(), true},
      {"", BiosFacts::vga(), false},
  };
  for (const Case& c : cases) {
    Session s(c.bios);
    s.command_tail = c.tail;
    s.run("<Esc>");
    EXPECT_FALSE(s.ended) << c.tail;
    EXPECT_EQ(s.state.colours == monochrome_set(), c.monochrome) << '"' << c.tail << '"';
  }
}

}  // namespace
