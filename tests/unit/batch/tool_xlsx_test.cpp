// export --xlsx from the command line: one worksheet per file, written like
// every other file, and what cannot carry over said on standard error.
// What the workbook computes is LibreOffice's to check (tests/tool/xlsx_test.py).
#include <gtest/gtest.h>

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
  // The zip's directory names its parts in plain text.
  EXPECT_NE(book.find("xl/worksheets/sheet2.xml"), std::string::npos);
  EXPECT_EQ(book.find("xl/worksheets/sheet3.xml"), std::string::npos);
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

}  // namespace
