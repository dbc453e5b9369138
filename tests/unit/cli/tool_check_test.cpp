// check: every problem of a file with its line, as the loader meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../fixtures/golden_sheet.h"
#include "engine/files/worksheet_file.h"
#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// Follows the problem lines whenever the loader refuses the file, and also the size message, where
// nothing was read.
const std::string kRefused = ": not a worksheet file: the program refuses to load it\n";

struct CheckCase {
  const char* fixture;  // in tests/tool/bad
  // Each line must bring its own line break before a bar, since with_file puts the file's name in
  // place of the bar and adds nothing else.
  std::string err;      // the lines after the file's name
};

std::vector<CheckCase> check_cases() {
  return {
      {"NOMARK.CAL", ":3: the file ends before its \"Datenfelder\" line: no worksheet file\n"},
      {"BADCOL.CAL", ":2: neither a column line (width,decimals) for column 2 nor the \"Datenfelder\" line\n"},
      {"NARROW.CAL", ":2: column 2 is narrower than 3 characters\n"},
      {"WIDE.CAL", ":3: columns 1 to 3 are wider than the 77 characters of a sheet\n"},
      {"MANY.CAL", ":26: a 26th column line: a sheet has at most 25 columns\n"},
      {"OUTSIDE.CAL",
       ":6: a record for cell 120,1, outside rows 1 to 99 and columns 1 to 3: dropped\n"
       "|:7: a record for cell 5,4, outside rows 1 to 99 and columns 1 to 3: dropped\n"
       "|:9: a record for cell 0,2, outside rows 1 to 99 and columns 1 to 3: dropped\n"},
      {"QUOTES.CAL",
       ":4: text after the closing quote: ignored\n"
       "|:5: a text with a double quote in it: dropped\n"
       "|:6: the closing quote is missing: the text ends with the line\n"},
      {"CUT.CAL", ":6: the file ends inside a record: dropped\n|:6: the file ends before its \"Ende\" line\n"},
      {"UNFIT.CAL",
       ":5: cell 1,2: the number does not fit its column (6 wide, 2 decimals): the program shows \xE2\x89\x88 and its "
       "last digits\n"},
      // Beyond any double: shown as a number too long for its column.
      {"HUGE.CAL",
       ":4: cell 2,1: the number does not fit its column (11 wide, 2 decimals): the program shows \xE2\x89\x88 and its "
       "last digits\n"},
      {"AFTER.CAL", ":7: text after the \"Ende\" line: ignored\n"},
      {"EMPTYF.CAL", ":5: a formula record without a text: dropped\n"},
  };
}

// "|" starts another line of the same file.
std::string with_file(const std::string& file, const std::string& lines) {
  // The name goes in front once here and again for each bar: QUOTES.CAL has two bars, so its name
  // appears three times.
  std::string out = file;
  for (char c : lines) {
    if (c == '|') {
      out += file;
    } else {
      out += c;
    }
  }
  return out;
}

TEST(ToolCheck, NamesTheLineOfEachProblem) {
  for (const CheckCase& c : check_cases()) {
    SCOPED_TRACE(c.fixture);
    std::string file = tool_fixture(std::string("bad/") + c.fixture).string();
    // The loader itself decides whether kRefused is expected, so the table lists only the problems
    // and check is held to the loader's verdict.
    bool refused = !read_worksheet_file(bytes_of(file));
    ToolRun run = tool({"check", file});
    // Dropped or ignored text is enough for kStatusData here, though show loads QUOTES.CAL and
    // returns kStatusOk.
    EXPECT_EQ(run.status, kStatusData);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, with_file(file, c.err) + (refused ? file + kRefused : ""));
  }
}

TEST(ToolCheck, AFileLargerThanAnyWorksheetIsRefusedUnread) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / "zellwerk-check-riesig.cal";
  // The stream is a temporary that closes at the end of the statement, so its six bytes are in the
  // file before resize_file extends it.
  std::ofstream(file) << "11,2\r\n";
  // 3 << 30 is 3221225472, more than a 32-bit int holds, hence the wide type.
  std::filesystem::resize_file(file, std::uintmax_t{3} << 30);  // sparse: no room on the disk
  ToolRun run = tool({"check", file.string()});
  std::filesystem::remove(file);
  EXPECT_EQ(run.status, kStatusData);
  EXPECT_EQ(run.err, file.string() + ": larger than any worksheet file can be (4 MB at most): not read\n" +
                         file.string() + kRefused);
}

TEST(ToolCheck, AFileWithoutProblemsSaysWhatItHolds) {
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {fixture_path("GOLDEN.CAL"), "a worksheet file of 3 columns, 9 display and 5 formula records"},
      {tool_fixture("KASSE.CAL"), "a worksheet file of 4 columns, 40 display and 17 formula records"},
  };
  for (const auto& [file, summary] : cases) {
    ToolRun run = tool({"check", file.string()});
    EXPECT_EQ(run.status, kStatusOk) << run.err;
    // The summary goes to standard output and standard error stays empty, the reverse of a file
    // with problems.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, file.string() + ": " + summary + "\n");
  }
}

TEST(ToolCheck, OtherCommandsLoadWhatTheLoaderLoadsAndWarn) {
  std::string file = tool_fixture("bad/QUOTES.CAL").string();
  ToolRun run = tool({"show", file});
  EXPECT_EQ(run.status, kStatusOk);
  EXPECT_EQ(run.out, "Umsatz     \nKosten     \n           \noffen      \n");
  // These are the problems check names for this file, with "warning: " put before the text; here
  // they do not change the status.
  EXPECT_EQ(run.err, file + ":4: warning: text after the closing quote: ignored\n" + file +
                         ":5: warning: a text with a double quote in it: dropped\n" + file +
                         ":6: warning: the closing quote is missing: the text ends with the line\n");
  ToolRun refused = tool({"show", tool_fixture("bad/WIDE.CAL").string()});
  // A refused file has no sheet to show, so nothing may reach standard output.
  EXPECT_EQ(refused.status, kStatusData);
  EXPECT_EQ(refused.out, "");
}

// The reader that explains reads exactly what the loader reads.
TEST(BatchFileReport, TellingTheProblemsChangesNothingThatIsRead) {
  std::vector<std::filesystem::path> files = {fixture_path("GOLDEN.CAL"), tool_fixture("KASSE.CAL"),
                                              tool_fixture("DOWN.CAL")};
  for (const CheckCase& c : check_cases()) files.push_back(tool_fixture(std::string("bad/") + c.fixture));
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::string bytes = bytes_of(file);
    ReadReport report;
    auto explained = read_worksheet_file(bytes, report);
    // Both overloads get the same bytes, and they have to agree on a refusal too, when both
    // results are empty.
    EXPECT_EQ(explained, read_worksheet_file(bytes));
    // A refused file ends its problems with the reason; a read one has no such problem.
    EXPECT_EQ(!explained, !report.problems.empty() && refuses_file(report.problems.back().kind));
    // i + 1 < size() keeps the loop out when there are no problems; size() - 1 would wrap round to
    // a huge number.
    for (size_t i = 0; i + 1 < report.problems.size(); ++i) EXPECT_FALSE(refuses_file(report.problems[i].kind));
    if (explained) {
      // The line lists run parallel to the records that were kept: a dropped record may have no
      // entry, or the lines of later records would shift.
      EXPECT_EQ(report.display_lines.size(), explained->display_records.size());
      EXPECT_EQ(report.formula_lines.size(), explained->formula_records.size());
    }
  }
}

TEST(BatchFileReport, RecordLinesCountBlankLinesAndRecordsOverSeveralLines) {
  ReadReport report;
  auto file = read_worksheet_file("11,2\r\n\"Datenfelder\"\r\n\r\n4\r\n  1,\r\n\"x\"\r\n2,1,\"y\"\r\n\"Formelfelder\"\n"
                                  "\n4,1,\">Wert<\"\n\"Ende\"\n",
                                  report);
  ASSERT_TRUE(file);
  EXPECT_EQ(report.display_lines, (std::vector<int>{4, 7}));
  EXPECT_EQ(report.formula_lines, (std::vector<int>{10}));
  EXPECT_TRUE(report.problems.empty());
}

}  // namespace
