// The colour switches and the usage text of a wrong switch.
#include <gtest/gtest.h>

#include "engine/config/adapter.h"
#include "harness.h"
#include "platform/cp437.h"

namespace {

TEST(CommandLine, AWrongSwitchShowsTheUsageAndEnds) {
  Session s;
  s.command_tail = "/X";
  s.answer_banner = false;
  s.run("<snap>x");
  ASSERT_TRUE(s.ended);
  EXPECT_EQ(s.exit_status, 2);
  const Video& usage = s.machine.snapshots().at(0);
  EXPECT_EQ(usage.text(1, 1, 24), "Aufruf von ZELLWERK mit:");
  EXPECT_EQ(usage.text(3, 1, 29), "  ZELLWERK [/F|M] [Dateiname]");
  EXPECT_EQ(usage.text(17, 1, 54), "  ZELLWERK /F Dateiname   oder   ZELLWERK Dateiname /F");
  EXPECT_EQ(cp437_to_utf8(usage.text(22, 1, 32)), "     -----  Taste drücken  -----");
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
