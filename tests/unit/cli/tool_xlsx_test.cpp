// export --xlsx from the command line: one worksheet per file, written like
// every other file, and what cannot carry over said on standard error.
// What the workbook computes is LibreOffice's to check (tests/tool/xlsx_test.py).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tool_fixtures.h"

namespace {

using namespace tool_test;

TEST(ToolXlsx, OneWorksheetPerFileInOneWorkbook) {
  ScratchDir scratch;
  ToolRun run = tool({"export", tool_fixture("KASSE.CAL").string(), tool_fixture("xlsx/LINKS.CAL").string(), "--xlsx",
                      "-o", "buch.xlsx"});
  EXPECT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_EQ(run.out, "");
  std::string book = bytes_of(scratch / "buch.xlsx");
  ASSERT_TRUE(book.starts_with("PK")) << "no zip file";
  // The zip's directory names its parts in plain text: the two worksheets,
  // then the two hidden sheets that carry their formula entries along.
  EXPECT_NE(book.find("xl/worksheets/sheet4.xml"), std::string::npos);
  EXPECT_EQ(book.find("xl/worksheets/sheet5.xml"), std::string::npos);
  // Without -o the workbook goes to standard output.
  EXPECT_TRUE(tool({"export", tool_fixture("KASSE.CAL").string(), "--xlsx"}).out.starts_with("PK"));
}

TEST(ToolXlsx, SaysWhatCannotCarryOver) {
  ScratchDir scratch;
  ToolRun fehler = tool({"export", tool_fixture("FEHLER.CAL").string(), "--xlsx", "-o", "f.xlsx"});
  EXPECT_EQ(fehler.status, kStatusOk);
  EXPECT_NE(fehler.err.find("FEHLER.CAL:10: warning: cell 5,1: the formula entry holds FEHLER: written as the error "
                            "value #REF!, the formula in a comment\n"),
            std::string::npos)
      << fehler.err;
  ToolRun later = tool({"export", tool_fixture("xlsx/SPAETER.CAL").string(), "--xlsx", "-o", "s.xlsx"});
  EXPECT_NE(later.err.find("SPAETER.CAL:16: warning: cell 1,1 reads cell 2,1, which is calculated after it"),
            std::string::npos)
      << later.err;
  EXPECT_NE(later.err.find("SPAETER.CAL:22: warning: cell 7,1 reads cells 8,1 9,1 10,1 and 1 more, which are "
                           "calculated after it"),
            std::string::npos)
      << later.err;
  // The recalculation stops at the error mark, and nothing is written.
  ToolRun stopped = tool({"export", tool_fixture("FEHLER.CAL").string(), "--xlsx", "--recalc", "-o", "r.xlsx"});
  EXPECT_EQ(stopped.status, kStatusData);
  EXPECT_FALSE(std::filesystem::exists(scratch / "r.xlsx"));
}

TEST(ToolXlsx, AResultTheCellCannotShowKeepsItsFormulaAlsoAfterRecalc) {
  ScratchDir scratch;
  for (const char* recalc : {"", "--recalc"}) {
    std::vector<std::string> args = {"export", tool_fixture("xlsx/NULL.CAL").string(), "--xlsx", "-o", "n.xlsx"};
    if (*recalc) args.push_back(recalc);
    ToolRun run = tool(args);
    EXPECT_EQ(run.status, kStatusOk) << run.err;
    EXPECT_NE(run.err.find("NULL.CAL:15: warning: cell 11,4: the result is no number: the formula is kept, and a "
                           "spreadsheet shows #DIV/0! (a division by zero)\n"),
              std::string::npos)
        << recalc << ": " << run.err;
    EXPECT_EQ(run.err.find("dropped"), std::string::npos) << run.err;
  }
}

// TMPDIR for the length of one test.
class TemporaryDirectoryVariable {
 public:
  explicit TemporaryDirectoryVariable(const char* value) {
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", value, 1);
  }
  ~TemporaryDirectoryVariable() {
    if (old_) ::setenv("TMPDIR", old_->c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

TEST(ToolXlsx, AnUnusableTemporaryDirectoryIsNoReasonToFail) {
  ScratchDir scratch;
  std::filesystem::create_directory(scratch / "out");
  TemporaryDirectoryVariable unusable("/nonexistent/zellwerk-test");
  ToolRun run = tool({"export", tool_fixture("KASSE.CAL").string(), "--xlsx", "-o", "out/k.xlsx"});
  EXPECT_EQ(run.status, kStatusOk) << run.err;
  EXPECT_TRUE(bytes_of(scratch / "out/k.xlsx").starts_with("PK"));
  // Its temporary files went beside the output, and went again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / "out"), {}), 1);
}

// More files than there are cores: the worksheets in the order of the
// files, their warnings too; a file that cannot be read stops the export.
TEST(ToolXlsx, ManyFilesKeepTheirOrderAndOneBadFileWritesNothing) {
  ScratchDir scratch;
  std::vector<std::string> args = {"export"};
  constexpr int kFiles = 40;
  for (int i = 1; i <= kFiles; ++i) {
    std::string name = "S" + std::to_string(100 + i) + ".CAL";
    std::filesystem::copy_file(tool_fixture("xlsx/SPAETER.CAL"), scratch / name);
    args.push_back(name);
  }
  args.insert(args.end(), {"--xlsx", "-o", "all.xlsx"});
  ToolRun run = tool(args);
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  std::string book = bytes_of(scratch / "all.xlsx");
  EXPECT_NE(book.find("xl/worksheets/sheet40.xml"), std::string::npos);
  size_t at = 0;
  for (int i = 1; i <= kFiles; ++i) {
    at = run.err.find("S" + std::to_string(100 + i) + ".CAL:16: warning: cell 1,1 reads", at);
    ASSERT_NE(at, std::string::npos) << "file " << i << " out of order: " << run.err;
  }

  args[31] = "MISSING.CAL";
  args.back() = "none.xlsx";
  ToolRun bad = tool(args);
  EXPECT_EQ(bad.status, kStatusData);
  EXPECT_NE(bad.err.find("MISSING.CAL"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.err.find("S131.CAL"), std::string::npos) << "files after the bad one were reported";
  EXPECT_FALSE(std::filesystem::exists(scratch / "none.xlsx"));
}

}  // namespace
