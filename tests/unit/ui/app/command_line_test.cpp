#include "ui/app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SwitchAndNameInEitherOrder) {
  struct Case {
    const char* tail;
    const char* worksheet;
    char colour;
    bool wrong;
  } cases[] = {
      {"", "", 0, false},
      {"  ", "", 0, false},
      {"/m", "", 'M', false},
      {"/F", "", 'F', false},
      {"TABELLE", "TABELLE", 0, false},
      {"tabelle /M", "tabelle", 'M', false},
      {"/M tabelle", "tabelle", 'M', false},
      {"  /f   x  ", "x", 'F', false},
      {"/X", "", 0, true},
      {"/FM", "", 0, true},
      {"-M", "", 0, true},  // the Unix way of writing a switch is no switch here
      {"-F", "", 0, true},
      {"-M tabelle", "tabelle", 0, true},
      {"tabelle -m", "tabelle", 0, true},
      {"eins zwei", "zwei", 0, true},  // two names
      {"C:\\DATEN\\UMSATZ.CAL", "UMSATZ", 0, false},
      {"daten/umsatz2026.cal /m", "umsatz20", 'M', false},
      {"GOLDENXYZ", "GOLDENXY", 0, false},  // cut to eight, as DOS cut it
      {"A.CAL", "A.CAL", 0, false},         // 8 characters or fewer keep their point
  };
  for (const Case& c : cases) {
    CommandLine cl = parse_command_line(c.tail);
    EXPECT_EQ(cl.worksheet, c.worksheet) << '"' << c.tail << '"';
    EXPECT_EQ(cl.colour, c.colour) << '"' << c.tail << '"';
    EXPECT_EQ(cl.wrong_switch, c.wrong) << '"' << c.tail << '"';
  }
}

TEST(CommandLine, HelpAndVersionAnswerWithoutTheProgram) {
  const std::string usage = usage_text();
  EXPECT_TRUE(usage.starts_with("Aufruf von ZELLWERK mit:\n\n  ZELLWERK [/F|M] [Dateiname]\n")) << usage;
  EXPECT_TRUE(usage.ends_with("Es wird die Tabelle 'Dateiname' mitgeladen\n")) << usage;  // no key prompt
  for (const char* tail : {"--help", "-h", " --help "}) {
    auto answer = unix_option_answer(tail);
    ASSERT_TRUE(answer) << tail;
    EXPECT_TRUE(answer->starts_with(usage)) << tail;
    EXPECT_NE(answer->find("--version"), std::string::npos) << tail;
  }
  EXPECT_EQ(unix_option_answer("--version"), "ZELLWERK " ZELLWERK_VERSION "\n");
  for (const char* tail : {"", "/F", "-F", "--help x", "KASSE"}) EXPECT_FALSE(unix_option_answer(tail)) << tail;
}

}  // namespace
