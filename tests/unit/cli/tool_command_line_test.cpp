// The command line: --help everywhere, usage errors with status 2.
#include <gtest/gtest.h>

#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// Two loops of the help test run over this list, so a command added here is checked for its own
// help and for its line in the overview.
const char* const kCommands[] = {"show", "recalc", "export", "import", "preview", "print", "check"};

TEST(ToolCommandLine, EveryCommandHasItsHelp) {
  for (const char* command : kCommands) {
    // --help wins even where the rest of the line is wrong.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{command, "--help"}, std::vector<std::string>{command, "--bogus", "--help"}}) {
      // The second form has --bogus before --help, so an unknown option must not be reported as
      // soon as it is met.
      ToolRun run = tool(args);
      EXPECT_EQ(run.status, kStatusOk) << command;
      EXPECT_EQ(run.err, "") << command;
      // The blank after the name makes the match end with the whole word.
      EXPECT_TRUE(run.out.starts_with(std::string("usage: zellwerk-tool ") + command + " ")) << run.out;
    }
  }
  ToolRun overview = tool({"--help"});
  EXPECT_EQ(overview.status, kStatusOk);
  // The line break and two blanks before the name tie it to the start of a line, so a mention
  // inside a sentence does not count.
  for (const char* command : kCommands)
    EXPECT_NE(overview.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  ToolRun version = tool({"--version"});
  EXPECT_EQ(version.status, kStatusOk);
  // The compiler joins these pieces, so ZELLWERK_VERSION has to be a string literal itself.
  EXPECT_EQ(version.out, "zellwerk-tool " ZELLWERK_VERSION "\n");
  // Where -o meets several files, the help of each such command says when.
  for (const char* command : {"export", "recalc", "print"})
    EXPECT_NE(tool({command, "--help"}).out.find("--xlsx"), std::string::npos) << command;
}

TEST(ToolCommandLine, AWrongLineIsAUsageErrorWithStatus2) {
  const std::string kasse = tool_fixture("KASSE.CAL").string();
  struct Case {
    std::vector<std::string> args;
    // The first line of standard error without its line break; what follows it is left open.
    std::string first_line;
  };
  // Ranges are tried just outside their ends: 0 for --passes from 1 to 9999, 9 and 100 for --break
  // from 10 to 99. An empty value and a missing one differ: --delimiter= is told what the option
  // takes, while a last -o is told that it needs a value.
  const Case cases[] = {
      {{}, "usage: zellwerk-tool COMMAND FILE... [OPTIONS]"},
      {{"zeigen", kasse}, "zellwerk-tool: unknown command 'zeigen'"},
      {{"show"}, "zellwerk-tool show: a file name is missing"},
      {{"preview", kasse, kasse, "-o", "x.png"}, "zellwerk-tool preview: one file name only"},
      {{"recalc", kasse, kasse, "-o", "X.CAL"},
       "zellwerk-tool recalc: -o takes several files only with export --xlsx, which makes one workbook of them; "
       "here each file has an output of its own: give -o one file"},
      {{"export", kasse, kasse, "--csv", "-o", "out.csv"},
       "zellwerk-tool export: -o takes several files only with export --xlsx, which makes one workbook of them; "
       "here each file has an output of its own: give -o one file"},
      {{"show", "-", kasse, "-"}, "zellwerk-tool show: standard input ('-') can be read once only"},
      {{"import", "x.csv", "-o", "T", "--delimiter", "ab"}, "zellwerk-tool import: --delimiter takes one character, or 'tab'"},
      {{"export", kasse, "--csv", "--delimiter="}, "zellwerk-tool export: --delimiter takes one character, or 'tab'"},
      {{"show", kasse, "--csv"}, "zellwerk-tool show: unknown option '--csv'"},
      {{"show", kasse, "--recalc=2"}, "zellwerk-tool show: option '--recalc' takes no value"},
      {{"export", kasse}, "zellwerk-tool export: give one of --csv, --tsv, --txt and --xlsx"},
      {{"export", kasse, "--csv", "--txt"}, "zellwerk-tool export: give one of --csv, --tsv, --txt and --xlsx"},
      {{"export", kasse, "--xlsx", "--csv"}, "zellwerk-tool export: give one of --csv, --tsv, --txt and --xlsx"},
      {{"export", "--xlsx", "-o", "k.xlsx"}, "zellwerk-tool export: a file name is missing"},
      {{"export", kasse, "--xlsx", "--passes", "2"}, "zellwerk-tool export: unknown option '--passes'"},
      {{"export", kasse, "--csv", "-o"}, "zellwerk-tool export: option '-o' needs a value"},
      {{"recalc", kasse, "--passes", "0"}, "zellwerk-tool recalc: --passes takes a number from 1 to 9999"},
      {{"recalc", kasse, "--passes=zwei"}, "zellwerk-tool recalc: --passes takes a number from 1 to 9999"},
      {{"print", kasse, "--break", "9"}, "zellwerk-tool print: --break takes a row from 10 to 99"},
      {{"print", kasse, "--break", "100"}, "zellwerk-tool print: --break takes a row from 10 to 99"},
      {{"import", "x.csv"}, "zellwerk-tool import: -o NAME.CAL is missing"},
  };
  for (const Case& c : cases) {
    // x.csv is not made here, yet its cases expect a usage error, so the line has to be judged
    // before the input is opened. It must also be refused before output is written, as names such
    // as X.CAL would land in the current directory.
    ToolRun run = tool(c.args);
    EXPECT_EQ(run.status, kStatusUsage) << c.first_line;
    // Without a line break find gives npos and substr takes the whole text.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.first_line);
    EXPECT_EQ(run.out, "") << c.first_line;
  }
}

TEST(ToolCommandLine, AFileThatCannotBeReadOrWrittenIsStatus1) {
  // The relative names in the table resolve in this fresh directory, so FEHLT.CAL, KEINE.CFG and
  // fehlt are missing there.
  ScratchDir scratch;
  // One directory serves as the input of check and as the output of recalc.
  std::filesystem::create_directory(scratch / "ordner");
  const std::string kasse = tool_fixture("KASSE.CAL").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // One missing input fails the whole workbook, even with KASSE.CAL named before it.
  const Case cases[] = {
      {{"show", "FEHLT.CAL"}, "zellwerk-tool: cannot read 'FEHLT.CAL': no such file\n"},
      {{"check", "ordner"}, "zellwerk-tool: cannot read 'ordner': is a directory\n"},
      {{"print", kasse, "--config", "KEINE.CFG"}, "zellwerk-tool: cannot read 'KEINE.CFG': no such file\n"},
      {{"export", kasse, "--txt", "-o", "fehlt/k.txt"}, "zellwerk-tool: cannot write 'fehlt/k.txt': no such directory\n"},
      {{"export", kasse, "--xlsx", "-o", "fehlt/k.xlsx"},
       "zellwerk-tool: cannot write 'fehlt/k.xlsx': no such directory\n"},
      {{"export", kasse, "FEHLT.CAL", "--xlsx", "-o", "k.xlsx"}, "zellwerk-tool: cannot read 'FEHLT.CAL': no such file\n"},
      {{"recalc", kasse, "-o", "ordner"}, "zellwerk-tool: cannot write 'ordner': is a directory\n"},
  };
  for (const Case& c : cases) {
    ToolRun run = tool(c.args);
    EXPECT_EQ(run.status, kStatusData) << c.err;
    // The whole text is compared, so KASSE.CAL must not add a warning of its own.
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
