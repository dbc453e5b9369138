// recalc: the calculate command's pass, its passes, and its stop at FEHLER.
#include <gtest/gtest.h>

#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// DOWN.CAL: (1,1) = (2,1)*#2#, (1,2) = (1,1)-#1.5#, (2,1) = (3,1)+#1#,
// (3,1) the typed 5; nothing calculated yet, so (2,1) shows dots and reads 0
// when (1,1) is computed first.
TEST(ToolRecalc, EachPassReadsLaterCellsAsThePassBeforeLeftThem) {
  struct Case {
    std::vector<std::string> options;
    std::string shown;
  };
  // Pass 1 takes the cells in order: (1,1) = 0*2 = 0, (1,2) = 0-1.5 = -1.5, shown as -2 in a
  // column without decimals, and (2,1) = 5+1 = 6. Pass 2 finds that 6: (1,1) = 12 and (1,2) =
  // 10.5, shown as 11. From then on nothing changes, so five passes show the same as two.
  const Case cases[] = {
      {{}, "       0.00         -2\n       6.00           \n       5.00           \n"},
      {{"--passes", "2"}, "      12.00         11\n       6.00           \n       5.00           \n"},
      {{"--passes", "5"}, "      12.00         11\n       6.00           \n       5.00           \n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    // A new copy for each case, because recalc writes its results into the sheet: on a used copy,
    // one pass would start from the 6 already stored in (2,1).
    std::string down = scratch.copy("DOWN.CAL");
    std::vector<std::string> args = {"recalc", down};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = tool(args);
    ASSERT_EQ(run.status, kStatusOk) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(tool({"show", down}).out, c.shown) << "passes: " << (c.options.empty() ? "1" : c.options[1]);
  }
}

TEST(ToolRecalc, DashOLeavesTheSheetAsItWas) {
  ScratchDir scratch;
  std::string down = scratch.copy("DOWN.CAL");
  ToolRun run = tool({"recalc", down, "-o", (scratch / "NEU.CAL").string()});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // The original still has its uncalculated cells; the results of the pass are in NEU.CAL only.
  EXPECT_EQ(bytes_of(down), bytes_of(tool_fixture("DOWN.CAL")));
  EXPECT_EQ(tool({"show", (scratch / "NEU.CAL").string()}).out.substr(0, 22), "       0.00         -2");
}

TEST(ToolRecalc, ASheetWithCurrentResultsIsWrittenByteForByteAsItCame) {
  ScratchDir scratch;
  ToolRun run = tool({"recalc", tool_fixture("KASSE.CAL").string(), "-o", "K.CAL"});
  ASSERT_EQ(run.status, kStatusOk) << run.err;
  // Equal bytes mean that widths, padding, formulas and line ends all survive the reading, the
  // calculation and the writing.
  EXPECT_EQ(bytes_of(scratch / "K.CAL"), bytes_of(tool_fixture("KASSE.CAL")));
}

// FEHLER.CAL holds the error mark in row 5, on line 10 of the file.
TEST(ToolRecalc, TheErrorMarkStopsEveryCommandThatRecalculates) {
  const std::string stop = "cell 5,1: the formula entry holds FEHLER (a reference the program could not adjust): "
                           "the recalculation stops there; ";
  struct Case {
    std::vector<std::string> args;
    std::string left_undone;
  };
  // The first part of the message is the same for all; the end says what the command at hand did
  // not do.
  const Case cases[] = {
      {{"recalc", "FEHLER.CAL"}, "nothing written"},
      {{"recalc", "FEHLER.CAL", "-o", "OUT.CAL"}, "nothing written"},
      {{"print", "FEHLER.CAL", "--recalc"}, "nothing printed"},
      {{"export", "FEHLER.CAL", "--csv", "--recalc"}, "nothing exported"},
      {{"show", "FEHLER.CAL", "--recalc"}, "nothing shown"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    scratch.copy("FEHLER.CAL");
    ToolRun run = tool(c.args);
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(run.status, kStatusData);
    EXPECT_EQ(run.err, "FEHLER.CAL:10: " + stop + c.left_undone + "\n");
    EXPECT_EQ(run.out, "");
    // The first case would write to this very file, so the stop has to come before any writing,
    // not halfway through it.
    EXPECT_EQ(bytes_of(scratch / "FEHLER.CAL"), bytes_of(tool_fixture("FEHLER.CAL")));
    // Only the second case names OUT.CAL; in the others the check holds by itself.
    EXPECT_FALSE(std::filesystem::exists(scratch / "OUT.CAL"));
  }
}

TEST(ToolRecalc, AResultThatDoesNotFitIsAWarningWithItsLine) {
  ScratchDir scratch;
  scratch.write("ZU.CAL",
                "5,2\r\n\"Datenfelder\"\r\n\"Formelfelder\"\r\n1,1,\"#1000#\"\r\n2,1,\"#1#/#0#\"\r\n3,1,\"#9#\"\r\n"
                "\"Ende\"\r\n");
  ToolRun run = tool({"recalc", "ZU.CAL"});
  // Warnings leave the status at success, and the sheet is written.
  EXPECT_EQ(run.status, kStatusOk);
  EXPECT_EQ(run.err,
            "ZU.CAL:4: warning: cell 1,1: the result is no number or does not fit its cell: it shows \xE2\x89\x88\n"
            "ZU.CAL:5: warning: cell 2,1: the result is no number or does not fit its cell: it shows \xE2\x89\x88\n");
  // The two cells that could not show their results are exported as 0.00; the cell after them is
  // calculated as usual.
  EXPECT_EQ(tool({"export", "ZU.CAL", "--csv"}).out, "0.00\r\n0.00\r\n9.00\r\n");
}

// A division by an empty cell: one warning, on its own line, whichever
// command recalculates.
TEST(ToolRecalc, EachWarningOnceOnItsOwnLine) {
  const std::string warning =
      "F.CAL:4: warning: cell 1,1: the result is no number or does not fit its cell: it shows \xE2\x89\x88\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"show", "F.CAL", "--recalc"}, std::vector<std::string>{"export", "F.CAL", "--csv", "--recalc"},
        std::vector<std::string>{"print", "F.CAL", "--recalc"}, std::vector<std::string>{"recalc", "F.CAL"}}) {
    ScratchDir scratch;
    scratch.write("F.CAL", "5,2\r\n\"Datenfelder\"\r\n\"Formelfelder\"\r\n1,1,\"(2,1)/(3,1)\"\r\n\"Ende\"\r\n");
    ToolRun run = tool(args);
    EXPECT_EQ(run.status, kStatusOk) << args[0];
    EXPECT_EQ(run.err, warning) << args[0];
  }
}

TEST(ToolRecalc, TheRootOfANegativeCellIsAWarningAndCountsAsZero) {
  ScratchDir scratch;
  // \xFB is the root sign in code page 437; the literal is cut after it because the 2 that follows
  // is a hex digit.
  scratch.write("WURZEL.CAL", "11,2\r\n\"Datenfelder\"\r\n2,1,\"      -4.00\"\r\n\"Formelfelder\"\r\n"
                              "1,1,\"(\xFB" "2,1)+#1#\"\r\n2,1,\">Wert<\"\r\n\"Ende\"\r\n");
  ToolRun run = tool({"recalc", "WURZEL.CAL"});
  EXPECT_EQ(run.status, kStatusOk);
  // The cell named is the one under the root, 2,1, not 1,1 with the formula, and the message has
  // no line number.
  EXPECT_EQ(run.err, "WURZEL.CAL: warning: no square root of -4 in cell 2,1: the term counts as 0\n");
  // Only the root counts as 0, not the whole formula: 0 + 1 gives 1.00. The typed -4.00 stays as
  // it was.
  EXPECT_EQ(tool({"export", "WURZEL.CAL", "--csv"}).out, "1.00\r\n-4.00\r\n");
}

}  // namespace
