// preview: the PNG is the picture the program's preview leaves on its canvas.
#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/headless/headless_machine.h"
#include "platform/png_writer.h"
#include "tool_fixtures.h"

namespace {

using namespace tool_test;

// The program started with the sheet's name in a directory with the shipped
// settings, the keys typed at the sheet, and its canvas written out.
std::string interactive_preview(const ScratchDir& dir, const std::string& keys) {
  HeadlessMachine machine(dir.path());
  State state(machine);
  machine.queue(keys);
  try {
    run_program(state, "KASSE");
  } catch (const ScriptEnd&) {
  }
  EXPECT_FALSE(machine.canvas().active()) << "the preview did not end";
  std::filesystem::path png = dir / "interactive.png";
  EXPECT_TRUE(write_png(machine.canvas(), png));
  return bytes_of(png);
}

TEST(ToolPreview, ThePngIsTheCanvasOfTheProgramsPreview) {
  ScratchDir scratch;
  scratch.copy("KASSE.CAL");
  std::filesystem::copy_file(shipped_configuration(), scratch / "ZELLWERK.CFG");
  struct Case {
    const char* keys;  // at the program's sheet; F7 is the shipped preview key
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"<F7><Esc>", {}},
      {"<F7><Esc>", {"--rows", "1-66"}},
      {"<F7><PgDn><Esc>", {"--rows", "34-99"}},
      {"<F7><PgDn><PgUp><Esc>", {"--rows", "1-66", "--config", shipped_configuration().string()}},
  };
  std::vector<std::string> pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string expected = interactive_preview(scratch, c.keys);
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> args = {"preview", "KASSE.CAL", "-o", "tool.png"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = tool(args);
    ASSERT_EQ(run.status, kStatusOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(bytes_of(scratch / "tool.png"), expected);
    pages.push_back(expected);
  }
  // Row 70 is on the second page only: the two pages are different pictures.
  EXPECT_NE(pages[0], pages[2]);
  EXPECT_EQ(tool({"preview", "KASSE", "-o", "-"}).out, pages[0]);
}

TEST(ToolPreview, RowsAndTheOutputAreChecked) {
  ScratchDir scratch;
  scratch.copy("KASSE.CAL");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"preview", "KASSE.CAL", "-o", "p.png", "--rows", "1-99"}, "zellwerk-tool preview: --rows takes 1-66 or 34-99\n"},
      {{"preview", "KASSE.CAL"}, "zellwerk-tool preview: -o PAGE.png is missing\n"},
  };
  for (const auto& [args, err] : cases) {
    ToolRun run = tool(args);
    EXPECT_EQ(run.status, kStatusUsage);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), err);
  }
  ToolRun run = tool({"preview", "KASSE.CAL", "-o", (scratch / "nirgends/p.png").string()});
  EXPECT_EQ(run.status, kStatusData);
  EXPECT_FALSE(run.err.empty());
}

}  // namespace
