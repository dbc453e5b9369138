// Several files in one call, each as if alone; "-" for the standard streams.
#include <gtest/gtest.h>

#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// Calls the tool's entry function inside the test process, with the given bytes as standard input
// and both output streams collected as strings, so nothing is read from the real console.
ToolRun tool_with_input(std::vector<std::string> args, const std::string& input) {
  ToolOutput io;
  io.standard_input = input;
  int status = run_tool(args, io);
  return {status, io.out, io.err};
}

// The good files are done, the bad ones reported in their place, and the
// status is the worst of them.
TEST(ToolManyFiles, EachFileAsIfAloneTheWorstStatusAtTheEnd) {
  ScratchDir scratch;
  const std::string down = scratch.copy("DOWN.CAL");
  scratch.copy("FEHLER.CAL");
  const std::string kasse = scratch.copy("KASSE.CAL");
  ToolRun run = tool({"recalc", "DOWN.CAL", "FEHLT.CAL", "FEHLER.CAL", "KASSE.CAL"});
  // DOWN.CAL and KASSE.CAL succeed, the other two fail on their data; one failure is enough to
  // decide the status of the call.
  EXPECT_EQ(run.status, kStatusData);
  EXPECT_EQ(run.err,
            "zellwerk-tool: cannot read 'FEHLT.CAL': no such file\n"
            "FEHLER.CAL:10: cell 5,1: the formula entry holds FEHLER (a reference the program could not adjust): "
            "the recalculation stops there; nothing written\n");
  // The first 22 characters are row 1, two columns of 11. They show DOWN.CAL calculated and
  // written although later files failed.
  EXPECT_EQ(tool({"show", down}).out.substr(0, 22), "       0.00         -2");
  EXPECT_EQ(bytes_of(scratch / "FEHLER.CAL"), bytes_of(tool_fixture("FEHLER.CAL")));
  // KASSE.CAL comes after both failures. Its results are current already, so recalculating leaves
  // the same bytes.
  EXPECT_EQ(bytes_of(kasse), bytes_of(tool_fixture("KASSE.CAL")));

  ToolRun check = tool({"check", "KASSE.CAL", tool_fixture("bad/WIDE.CAL").string(), "DOWN.CAL"});
  EXPECT_EQ(check.status, kStatusData);
  EXPECT_EQ(check.out.substr(0, check.out.find(':')), "KASSE.CAL");
  // The line feed in the search text ties the name to the start of a line: the report on DOWN.CAL
  // follows that on KASSE.CAL, with the refused file between them only on standard error.
  EXPECT_NE(check.out.find("\nDOWN.CAL: a worksheet file of"), std::string::npos) << check.out;
  EXPECT_NE(check.err.find("WIDE.CAL:3: columns 1 to 3"), std::string::npos) << check.err;
}

// Enough files for the threads: the outputs stay in the order of the files,
// the same bytes as one call per file.
TEST(ToolManyFiles, ManyFilesOnAllCoresKeepTheirOrder) {
  ScratchDir scratch;
  const char* const sheets[] = {"KASSE.CAL", "DOWN.CAL", "FEHLER.CAL"};
  for (const char* sheet : sheets) scratch.copy(sheet);
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"show", "--recalc"}, std::vector<std::string>{"export", "--csv"},
        std::vector<std::string>{"print"}, std::vector<std::string>{"check"}}) {
    std::vector<std::string> args = command;
    std::string out, err;
    int worst = kStatusOk;
    // Thirty names going round the three sheets, with a missing file at i = 6, 13, 20 and 27, so
    // that errors fall between good outputs. Each name is also run alone, and those outputs joined
    // in order are what the single call must produce.
    for (int i = 0; i < 30; ++i) {
      std::string file = sheets[i % 3];
      if (i % 7 == 6) file = "NIX" + std::to_string(i) + ".CAL";
      args.push_back(file);
      std::vector<std::string> alone = command;
      alone.push_back(file);
      ToolRun one = tool(alone);
      out += one.out;
      err += one.err;
      // Taking the maximum relies on a worse status having the greater number.
      worst = std::max(worst, one.status);
    }
    ToolRun all = tool(args);
    SCOPED_TRACE(command[0]);
    EXPECT_EQ(all.status, worst);
    EXPECT_EQ(all.out, out);
    EXPECT_EQ(all.err, err);
  }
}

TEST(ToolStreams, DashIsStandardInputAndStandardOutput) {
  ScratchDir scratch;
  const std::string kasse = bytes_of(tool_fixture("KASSE.CAL"));
  EXPECT_EQ(tool_with_input({"show", "-"}, kasse).out, bytes_of(tool_fixture("expected/kasse.show")));
  // A sheet read from standard input is written to standard output.
  ToolRun recalc = tool_with_input({"recalc", "-"}, kasse);
  EXPECT_EQ(recalc.status, kStatusOk) << recalc.err;
  // The results in KASSE.CAL are current, so the recalculated sheet equals the input byte for
  // byte.
  EXPECT_EQ(recalc.out, kasse);
  EXPECT_EQ(tool({"export", tool_fixture("KASSE.CAL").string(), "--csv", "-o", "-"}).out,
            bytes_of(tool_fixture("expected/kasse.csv")));
  // The worksheet file itself is in import.out and goes straight into the next call as its input;
  // no file is touched on the way.
  ToolRun import = tool_with_input({"import", "-", "-o", "-"}, bytes_of(tool_fixture("preise.csv")));
  EXPECT_EQ(import.status, kStatusOk) << import.err;
  EXPECT_EQ(tool_with_input({"export", "-", "--csv"}, import.out).out, bytes_of(tool_fixture("preise.csv")));
  // The messages name standard input "-".
  ToolRun bad = tool_with_input({"check", "-"}, "kein Blatt\r\n");
  EXPECT_EQ(bad.status, kStatusData);
  EXPECT_TRUE(bad.err.starts_with("-:")) << bad.err;
}

TEST(ToolStreams, ANameWithoutExtensionIsTheWorksheetFile) {
  ScratchDir scratch;
  scratch.copy("KASSE.CAL");
  // Without an extension the name finds the .CAL file, and small letters find the one in capitals.
  for (const char* name : {"KASSE", "kasse", "KASSE.CAL"}) {
    ToolRun run = tool({"show", name});
    EXPECT_EQ(run.status, kStatusOk) << name << ": " << run.err;
    EXPECT_EQ(run.out, bytes_of(tool_fixture("expected/kasse.show"))) << name;
  }
  // recalc writes back to the file it found.
  EXPECT_EQ(tool({"recalc", "kasse"}).status, kStatusOk);
  // Writing under the name as typed would have created a second file, "kasse", beside the sheet.
  EXPECT_FALSE(std::filesystem::exists(scratch / "kasse"));
  // The message repeats the name as typed, without the extension that was tried.
  EXPECT_EQ(tool({"show", "KASS"}).err, "zellwerk-tool: cannot read 'KASS': no such file\n");
}

}  // namespace
