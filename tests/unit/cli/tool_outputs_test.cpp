// show, export and print over the shipped sheets, byte for byte.
#include <gtest/gtest.h>

#include "../../fixtures/golden_sheet.h"
#include "engine/files/text_export.h"
#include "tool_fixtures.h"

namespace {

using namespace tool_test;

struct OutputCase {
  std::vector<std::string> args;  // "@" + name: a sheet of tests/tool, "%GOLDEN": tests/fixtures/GOLDEN.CAL
  std::filesystem::path expected;
};

// Turns the short forms of the tables into real paths when a case runs: "@KASSE.CAL" loses its
// first character and becomes the tool fixture of that name. Options and commands pass through
// unchanged, so a real argument must not begin with "@".
std::string resolve(const std::string& arg) {
  if (arg == "%GOLDEN") return fixture_path("GOLDEN.CAL").string();
  if (arg == "%CFG") return shipped_configuration().string();
  if (arg.starts_with("@")) return tool_fixture(arg.substr(1)).string();
  return arg;
}

TEST(ToolOutputs, MatchTheExpectedFilesByteForByte) {
  const std::filesystem::path expected = tool_fixture("expected");
  // The sheet KASSE.CAL is printed with the shipped settings, with none, and with a break of 40
  // given on top of the settings; each has its own expected file, so a setting that is ignored
  // shows up as a difference.
  const OutputCase cases[] = {
      {{"show", "%GOLDEN"}, expected / "golden.show"},
      {{"show", "@KASSE.CAL"}, expected / "kasse.show"},
      {{"show", "@KASSE.CAL", "--formulas"}, expected / "kasse.formulas"},
      {{"export", "%GOLDEN", "--csv"}, expected / "golden.csv"},
      {{"export", "%GOLDEN", "--tsv"}, expected / "golden.tsv"},
      {{"export", "@KASSE.CAL", "--csv"}, expected / "kasse.csv"},
      {{"export", "@KASSE.CAL", "--tsv"}, expected / "kasse.tsv"},
      {{"export", "@KASSE.CAL", "--txt"}, expected / "kasse.txt"},
      // The print engine's own expected output for this sheet.
      {{"print", "%GOLDEN", "--config", "%CFG", "--break", "99"}, fixture_path("print/golden_99.prn")},
      // Break 66 and form feeds from the shipped settings: row 70 makes a second part.
      {{"print", "@KASSE.CAL", "--config", "%CFG"}, expected / "kasse.prn"},
      {{"print", "@KASSE.CAL"}, expected / "kasse_plain.prn"},
      {{"print", "@KASSE.CAL", "--config", "%CFG", "--break", "40", "--utf8"}, expected / "kasse_40.utf8.prn"},
  };
  ScratchDir scratch;  // no ZELLWERK.CFG here
  for (const OutputCase& c : cases) {
    std::vector<std::string> args;
    std::string shown;
    for (const std::string& a : c.args) {
      // The trace shows the short form, which names the case the same way on every machine.
      args.push_back(resolve(a));
      shown += a + " ";
    }
    SCOPED_TRACE(shown);
    ToolRun run = tool(args);
    EXPECT_EQ(run.status, kStatusOk);
    EXPECT_EQ(run.err, "");
    std::string want = bytes_of(c.expected);
    // Stops before the comparison: an empty expectation would agree with a tool that printed
    // nothing.
    ASSERT_FALSE(want.empty()) << "missing " << c.expected;
    EXPECT_EQ(run.out, want);
  }
}

TEST(ToolOutputs, TheDecimalCommaAndOtherSeparators) {
  struct Case {
    std::vector<std::string> options;
    std::string row4;  // Bäckerei, 120.00, 45.50, 74.50
  };
  // The decimal comma changes the separator to a semicolon unless one is given. With a comma given
  // as well, each number holds the separator and has to be quoted. TSV keeps its tab and ends
  // lines with LF alone, CSV with CR LF.
  const Case cases[] = {
      {{"--csv", "--decimal-comma"}, "B\xC3\xA4" "ckerei;120,00;45,50;74,50\r\n"},
      {{"--csv", "--decimal-comma", "--delimiter", ","}, "B\xC3\xA4" "ckerei,\"120,00\",\"45,50\",\"74,50\"\r\n"},
      {{"--csv", "--delimiter", "tab"}, "B\xC3\xA4" "ckerei\t120.00\t45.50\t74.50\r\n"},
      {{"--tsv", "--decimal-comma"}, "B\xC3\xA4" "ckerei\t120,00\t45,50\t74,50\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"export", tool_fixture("KASSE.CAL").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = tool(args);
    ASSERT_EQ(run.status, kStatusOk) << run.err;
    size_t start = 0;
    // Three steps, each to just behind the next line feed, end at the start of row 4. Searching
    // for LF serves both kinds of line end.
    for (int line = 1; line < 4; ++line) start = run.out.find('\n', start) + 1;
    EXPECT_EQ(run.out.substr(start, c.row4.size()), c.row4) << c.options[0] << " " << c.options.back();
  }
}

TEST(ToolOutputs, TextExportIsThePrograms) {
  // The sheet built cell by cell, not read from its file.
  NoProgress none;
  ToolRun run = tool({"export", fixture_path("GOLDEN.CAL").string(), "--txt"});
  // The two sides share the export but not the source of the sheet, so they agree only if reading
  // GOLDEN.CAL gives the same sheet as building it in code.
  EXPECT_EQ(run.out, text_export(golden_sheet(), none));
}

TEST(ToolOutputs, OutputGoesToTheFileOfDashO) {
  ScratchDir scratch;
  const std::string kasse = tool_fixture("KASSE.CAL").string();
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  };
  // The output name has to be the last argument of a case, as the loop takes the file to compare
  // from args.back().
  const Case cases[] = {
      {{"export", kasse, "--csv", "-o", "k.csv"}, "kasse.csv"},
      {{"print", kasse, "-o", "k.prn"}, "kasse_plain.prn"},
  };
  for (const Case& c : cases) {
    ToolRun run = tool(c.args);
    EXPECT_EQ(run.status, kStatusOk) << run.err;
    // With -o the output goes to the file only; a copy on standard output would be wrong.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(bytes_of(scratch / c.args.back()), bytes_of(tool_fixture("expected/" + c.expected)));
  }
}

TEST(ToolOutputs, FilesAreFoundAsDosFindsThemWhateverTheCase) {
  ScratchDir scratch;
  scratch.copy("KASSE.CAL");
  ToolRun run = tool({"show", "kasse.cal"});
  EXPECT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(run.out, bytes_of(tool_fixture("expected/kasse.show")));
  // The program names its files in code page 437 and upper case; a name
  // typed in UTF-8 reaches the same file, to read it and to write it back.
  scratch.write("in.csv", "1\r\n");
  // The stored name is BÜRO.CAL, in capitals. Both spellings below must reach it, one with a small
  // ü and one with the capital.
  ASSERT_EQ(tool({"import", "in.csv", "-o", "b\xC3\xBCro.cal"}).status, kStatusOk);
  for (const char* typed : {"b\xC3\xBCro.cal", "B\xC3\x9CRO.CAL"}) {
    EXPECT_EQ(tool({"recalc", typed}).status, kStatusOk) << typed;
    // A single digit in a column without decimals: the minimum width of 3 puts two blanks before
    // it.
    EXPECT_EQ(tool({"show", typed}).out, "  1\n") << typed;
  }
  // Counting the directory's entries shows that neither recalc wrote a second file under another
  // spelling of the name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 3);  // KASSE, in.csv, BÜRO
}

}  // namespace
