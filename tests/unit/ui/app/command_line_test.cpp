#include "ui/app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/cp437.h"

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
      {"daten/umsatz2026.cal /m", "umsatz2026", 'M', false},  // a path: its name whole, for the rule to judge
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

// A path opens its file from its own directory; /F and /M stay switches,
// and a word beginning with "/" is a path where it is one.
TEST(CommandLine, APathNamesItsDirectoryAndItsWorksheet) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "zwcl-abs";
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "HAUSHALT.CAL") << "";
  const std::string d = dir.string();
  struct Case {
    std::string tail;
    std::string directory;
    std::string worksheet;
    char colour;
    bool wrong;
  } cases[] = {
      {"sub/HAUSHALT.CAL", "sub", "HAUSHALT", 0, false},
      {"sub/haushalt.cal /m", "sub", "haushalt", 'M', false},
      {"/M ./bank.cal", ".", "bank", 'M', false},  // lower case is the rule's to fold
      {d + "/HAUSHALT.CAL", d, "HAUSHALT", 0, false},
      {d + "/HAUSHALT.CAL /F", d, "HAUSHALT", 'F', false},
      {d + "/sub", d + "/sub", "", 0, false},  // a directory: no sheet
      {"sub/", "sub/", "", 0, false},
      {"a/K\xC3\xBC" "che.cal", "a", "K\x81" "che", 0, false},  // UTF-8 from the shell, code page 437 for the rule
      {"/nirgends", "", "", 0, true},    // no second "/" and nothing there: a wrong switch
      {"/F", "", "", 'F', false},
  };
  for (const Case& c : cases) {
    CommandLine cl = parse_command_line(c.tail);
    EXPECT_EQ(cl.directory, c.directory) << c.tail;
    EXPECT_EQ(cl.worksheet, c.worksheet) << c.tail;
    EXPECT_EQ(cl.colour, c.colour) << c.tail;
    EXPECT_EQ(cl.wrong_switch, c.wrong) << c.tail;
  }
  fs::remove_all(dir);
}

// The shell's words: a path with a blank stays one; otherwise the same as
// the command tail they make.
TEST(CommandLine, TheShellsWordsKeepABlankInAPath) {
  CommandLine spaced = parse_arguments({"/M", "Meine Tabellen/KASSE.CAL"});
  EXPECT_EQ(spaced.directory, "Meine Tabellen");
  EXPECT_EQ(spaced.worksheet, "KASSE");
  EXPECT_EQ(spaced.colour, 'M');
  EXPECT_FALSE(spaced.wrong_switch);
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{}, {"tabelle", "/M"}, {"/X"}, {"eins", "zwei"}, {"eins", "zwei", "drei"}}) {
    std::string tail;
    for (const std::string& w : words) tail += (tail.empty() ? "" : " ") + w;
    CommandLine a = parse_arguments(words), b = parse_command_line(tail);
    EXPECT_EQ(a.worksheet, b.worksheet) << tail;
    EXPECT_EQ(a.option, b.option) << tail;
    EXPECT_EQ(a.wrong_switch, b.wrong_switch) << tail;
  }
}

// The name rule folds lower case itself; what it refuses is said.
TEST(CommandLine, ARefusedNameSaysWhy) {
  EXPECT_EQ(refused_name_reason("bank"), "");
  EXPECT_EQ(refused_name_reason(cp437("k\xC3\xBC" "che")), "");
  EXPECT_EQ(refused_name_reason("bank.cal"), "BANK.CAL: Tabellen ohne Punkt und Erweiterung angeben");
  EXPECT_EQ(refused_name_reason("umsatz2026"), cp437("UMSATZ2026: ein Tabellenname hat höchstens 8 Zeichen"));
  EXPECT_EQ(refused_name_reason("a+b"), "A+B: erlaubt sind Buchstaben, Ziffern, _ und -");
  EXPECT_EQ(refused_name_reason(""), "");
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
