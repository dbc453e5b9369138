// preview: the PNG shows the page as the program's preview draws it.
#include <gtest/gtest.h>


#include "ui/app/program.h"
#include "platform/headless/headless_machine.h"
#include "platform/png/png_writer.h"
#include "png_picture.h"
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

// A capital is a 3 x 4 block, a small letter a 3 x 3 block one pixel lower,
// in blue on the white page; text position k of the n-th row drawn has its
// cell at x = 31 + 4k, y = 6 + 5n from the page window's corner (20, 2).
// Known pixels, not another drawing.
TEST(ToolPreview, EachCharacterIsItsShapeAtItsPlaceOnThePage) {
  constexpr uint32_t kWhite = 0xFFFFFF;  // the page
  constexpr uint32_t kBlue = 0x0000AA;   // the frame and the characters on a colour screen
  ScratchDir scratch;
  scratch.write("SHAPES.CAL",
                "11,2\r\n11,2\r\n\"Datenfelder\"\r\n1,1,\"A          \"\r\n2,1,\"  a        \"\r\n"
                "70,2,\"B          \"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n");
  struct Block {
    int x, y, width, height;
  };
  struct Case {
    const char* rows;
    std::vector<Block> blocks;  // what the page shows in blue; around them it is white
  };
  const Case cases[] = {
      {"1-66", {{51, 13, 3, 4}, {59, 19, 3, 3}}},
      // Row 70 is the 37th row from 34; its text starts at position 11.
      {"34-99", {{51 + 4 * 11, 8 + 5 * 37, 3, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ToolRun run = tool({"preview", "SHAPES.CAL", "-o", "shapes.png", "--rows", c.rows});
    ASSERT_EQ(run.status, kStatusOk) << run.err;
    PngPicture page = read_png(scratch / "shapes.png");
    ASSERT_EQ(page.width, 640);
    EXPECT_EQ(page.at(19, 100), kBlue) << "the frame left of the page";
    for (const Block& b : c.blocks) {
      for (int y = b.y - 1; y <= b.y + b.height; ++y)
        for (int x = b.x - 1; x <= b.x + b.width; ++x) {
          bool inside = x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
          EXPECT_EQ(page.at(x, y), inside ? kBlue : kWhite) << "x " << x << " y " << y;
        }
    }
    // Nothing else on the page: every other pixel of the page window is white.
    int blue = 0;
    for (int y = 2; y <= 347; ++y)
      for (int x = 20; x <= 369; ++x) blue += page.at(x, y) == kBlue;
    int expected = 0;
    for (const Block& b : c.blocks) expected += b.width * b.height;
    EXPECT_EQ(blue, expected);
  }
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
