/*
 * Runs a table of command tails through parse_command_line and compares the worksheet name, the
 * colour letter and the wrong-switch flag, printing the tail in quotes on a mismatch so that
 * blanks in it can be seen.
 */
#include "ui/app/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, SwitchAndNameInEitherOrder) {
  struct Case {
    const char* tail;
    const char* worksheet;
    char colour;
    // A wrong tail still has its other fields checked: "eins zwei" expects the flag together with
    // the second name, zwei.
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
      {"-M", "-M", 0, false},          // no slash: a name, refused later by the name rule
      {"-M tabelle", "tabelle", 0, true},
      {"eins zwei", "zwei", 0, true},  // two names
      {"C:\\DATEN\\UMSATZ.CAL", "UMSATZ", 0, false},
      {"daten/umsatz2026.cal /m", "umsatz2026", 'M', false},
      {"A.CAL", "A.CAL", 0, false},  // 8 characters or fewer keep their point
  };
  for (const Case& c : cases) {
    CommandLine cl = parse_command_line(c.tail);
    EXPECT_EQ(cl.worksheet, c.worksheet) << '"' << c.tail << '"';
    EXPECT_EQ(cl.colour, c.colour) << '"' << c.tail << '"';
    EXPECT_EQ(cl.wrong_switch, c.wrong) << '"' << c.tail << '"';
  }
}

}  // namespace
