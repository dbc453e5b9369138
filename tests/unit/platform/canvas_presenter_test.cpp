// The graphics screen in a terminal: the answers that decide sixel, the
// sixel encoding, and the Unicode cells.
#include "platform/posix/canvas_presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/canvas_terminal.h"
#include "platform/posix/sixel.h"

using namespace std::literals;

namespace {

// --- the terminal's answers ---

struct AnswerCase {
  const char* terminal;
  std::string_view bytes;
  bool answered;
  bool sixel;
  // Both sizes stay 0 when no cell size was reported. The report names the height first: 6;17;8
  // gives width 8 and height 17.
  int cell_width;
  int cell_height;
};

// Only the reply ending in c makes a terminal answered; a size report ending in t does not. Sixel
// needs a whole attribute 4 after the first number, so ?62;42 and ?4;6 both leave it false.
const AnswerCase kAnswers[] = {
    {"xterm with a VT340 id", "\033[?63;1;2;3;4;6;9;15;16;22;29c", true, true, 0, 0},
    {"xterm as VT420, no sixel", "\033[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false, 0, 0},
    {"foot", "\033[6;17;8t\033[?62;4;22c", true, true, 8, 17},
    {"WezTerm, sixel last", "\033[?65;4;6;18;22c", true, true, 0, 0},
    {"tmux", "\033[?1;2c", true, false, 0, 0},
    {"Linux console", "\033[?6c", true, false, 0, 0},
    {"a VT132's model number 4 is no attribute", "\033[?4;6c", true, false, 0, 0},
    {"attribute 42 is not 4", "\033[?62;42c", true, false, 0, 0},
    {"keys around the answer", "a\033[A\033[6;20;10t\033[?62;4cb", true, true, 10, 20},
    {"a cursor report is no cell size", "\033[6;20R\033[?62c", true, false, 0, 0},
    {"the window size in pixels is no cell size", "\033[4;500;800t", false, false, 0, 0},
    {"no answer at all", "jn\033[B", false, false, 0, 0},
    {"an Esc key right before the answer", "\033\033[?62;4c", true, true, 0, 0},
};

// Each answer is fed in two pieces at every cut, the empty first and empty last piece included.
// The parser therefore has to keep its state between calls of feed, even with the cut between Esc
// and the bracket.
TEST(TerminalAnswers, SixelAndCellSizeComeFromTheAnswersWhereverTheBytesAreSplit) {
  for (const AnswerCase& k : kAnswers) {
    for (size_t cut = 0; cut <= k.bytes.size(); ++cut) {
      TerminalAnswers a;
      a.feed(k.bytes.substr(0, cut));
      a.feed(k.bytes.substr(cut));
      EXPECT_EQ(a.answered(), k.answered) << k.terminal << " split at " << cut;
      EXPECT_EQ(a.sixel(), k.sixel) << k.terminal << " split at " << cut;
      EXPECT_EQ(a.cell_width(), k.cell_width) << k.terminal;
      EXPECT_EQ(a.cell_height(), k.cell_height) << k.terminal;
    }
  }
}

TEST(TerminalAnswers, AnOverlongSequenceIsDroppedAndTheNextAnswerStillCounts) {
  TerminalAnswers a;
  // The final c ends the overlong sequence but must not count as an answer, and nothing of the 200
  // digits may spill into the next one.
  a.feed("\033[?" + std::string(200, '1') + "c");
  EXPECT_FALSE(a.answered());
  a.feed("\033[?62;4c");
  EXPECT_TRUE(a.sixel());
}

// A known setting decides alone: "blocks" wins although the terminal has sixel. An unknown one
// such as "nonsense" counts as none, so the name "linux" gives blocks; without any name the result
// is braille.
TEST(CanvasStyle, ASettingWinsThenTheAnswerThenTheTerminalName) {
  struct Case {
    const char* forced;
    const char* term;
    bool sixel;
    CanvasStyle style;
  };
  const Case cases[] = {
      {nullptr, "xterm-256color", true, CanvasStyle::sixel},
      {nullptr, "xterm-256color", false, CanvasStyle::braille},
      {nullptr, "linux", false, CanvasStyle::blocks},
      {nullptr, nullptr, false, CanvasStyle::braille},
      {"blocks", "xterm", true, CanvasStyle::blocks},
      {"braille", "linux", false, CanvasStyle::braille},
      {"sixel", "tmux-256color", false, CanvasStyle::sixel},
      {"nonsense", "linux", false, CanvasStyle::blocks},
  };
  for (const Case& k : cases)
    EXPECT_EQ(canvas_style(k.forced, k.term, k.sixel), k.style) << (k.forced ? k.forced : "-") << " " << (k.term ? k.term : "-");
}

// --- sixel ---

// Reads a sixel sequence back into palette indices (255 where nothing was
// drawn) and the colours it defines.
struct Decoded {
  int width = 0, height = 0;
  std::vector<int> pixels;
  // Red, green and blue in percent for each defined colour, empty for the others. A second
  // definition would append three more numbers and fail the comparison in the test.
  std::vector<int> percent[256];
};

// Leaves i on the first byte that is no digit, so the caller checks or skips the separator.
// Without a digit at i it returns 0 and i does not move.
int number(std::string_view s, size_t& i) {
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return v;
}

// Follows the data like a pen with a colour, a column and a band of six rows. $ goes back to the
// left edge so that another colour can be laid over the same band; - goes on to the next band.
Decoded decode(std::string_view s) {
  Decoded d;
  EXPECT_TRUE(s.starts_with("\033P"));
  EXPECT_TRUE(s.ends_with("\033\\"));
  size_t i = s.find('q') + 1;
  EXPECT_EQ(s[i], '"');
  ++i;
  // Four raster numbers follow the quotation mark. The first two, the pixel aspect, are only
  // passed over; width and height come after them.
  number(s, i), ++i, number(s, i), ++i;
  d.width = number(s, i);
  ++i;
  d.height = number(s, i);
  // 255 marks a pixel that nothing painted, so a hole in the data cannot pass for palette entry 0.
  d.pixels.assign(static_cast<size_t>(d.width * d.height), 255);
  int colour = 0, x = 0, band = 0;
  // The last two bytes are the closing Esc and backslash, not picture data.
  while (i < s.size() - 2) {
    char c = s[i];
    if (c == '#') {
      ++i;
      colour = number(s, i);
      // A number alone selects a colour; with ;2;r;g;b behind it the colour is defined as well.
      // Afterwards i already stands on the next command.
      if (s[i] == ';') {
        ++i;
        EXPECT_EQ(number(s, i), 2) << "RGB colours";
        // Each ++i steps over the semicolon in front of the next number.
        for (int k = 0; k < 3; ++k) ++i, d.percent[colour].push_back(number(s, i));
      }
      continue;
    }
    int repeat = 1;
    // The count stands before the byte it repeats: !20~ paints the same full column 20 times.
    // Without a count the byte is painted once.
    if (c == '!') {
      ++i;
      repeat = number(s, i);
      c = s[i];
    }
    ++i;
    if (c == '$') {
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else {
      // A data byte is '?' plus six bits, the lowest bit being the top row: '@' sets the top pixel
      // alone, '~' all six. Bit 4 in band 2 is row 2 * 6 + 4 = 16, the last row of a 17-row image.
      EXPECT_TRUE(c >= '?' && c <= '~') << int(c);
      for (int r = 0; r < repeat; ++r, ++x)
        for (int bit = 0; bit < 6; ++bit)
          if ((c - '?') >> bit & 1) {
            int y = band * 6 + bit;
            EXPECT_LT(x, d.width);
            EXPECT_LT(y, d.height) << "nothing below the image";
            // EXPECT_LT reports but does not stop the function, so the bounds are tested again
            // before the write.
            if (x < d.width && y < d.height) d.pixels[static_cast<size_t>(y * d.width + x)] = colour;
          }
    }
  }
  return d;
}

TEST(Sixel, TheSequenceDecodesToTheImageWithItsColours) {
  SixelImage image;
  image.width = 37;
  image.height = 17;  // a last band of five rows
  image.palette = {0x000000, 0x0000AA, 0xFFFFFF, 0x55FF55};
  // The right part reduces to x % 3, so column 20 holds colour 2 like the area left of it, and the
  // top band has a run of 21. The band of rows 6 to 11 changes colour at row 9; there the left 20
  // columns differ from column 20, which gives the run of exactly 20 looked for below. Palette
  // entry 3 is never used.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.pixels.push_back(static_cast<uint8_t>(x < 20 ? (y < 9 ? 2 : 1) : (x * 7 + y * 3) % 3));
  std::string seq = sixel_sequence(image);
  Decoded d = decode(seq);
  ASSERT_EQ(d.width, 37);
  ASSERT_EQ(d.height, 17);
  for (size_t i = 0; i < image.pixels.size(); ++i) ASSERT_EQ(d.pixels[i], image.pixels[i]) << "pixel " << i;
  // 0xAA is 170 of 255, or 66.7 percent, rounded to 67.
  EXPECT_EQ(d.percent[1], (std::vector<int>{0, 0, 67}));
  EXPECT_EQ(d.percent[2], (std::vector<int>{100, 100, 100}));
  EXPECT_TRUE(d.percent[3].empty()) << "an unused colour is not defined";
  EXPECT_NE(seq.find("!20"), std::string::npos) << "runs are repeated, not spelled out";
}

// --- Unicode cells ---

Canvas ega() {
  Canvas c;
  c.set_mode(GraphicsMode::ega16);
  return c;
}

TEST(CanvasCells, OneLitPixelSetsTheBrailleDotItFallsIn) {
  // 640 × 350 on 80 × 25 cells of 2 × 4 dots: a dot is 4 pixels wide and
  // 3 or 4 tall; cell (row 3, column 11) starts at pixel (80, 28).
  struct Case {
    int x, y;
    char32_t glyph;
  };
  // Pixel (85, 36) is 5 across and 8 down in its cell: right column, third dot row, which is
  // braille dot 6, U+2820. Pixel (80, 41) is 13 down, in the fourth row on the left: dot 7,
  // U+2840.
  const Case cases[] = {{80, 28, U'\u2801'}, {87, 28, U'\u2808'}, {80, 41, U'\u2840'}, {85, 36, U'\u2820'}};
  for (const Case& k : cases) {
    Canvas c = ega();
    c.set_background(1);
    c.point(k.x, k.y, 14);
    CanvasCells cells = canvas_cells(c, CanvasStyle::braille);
    // A cell holds glyph, foreground, background and whether it is text. The indices count from 0,
    // so row 3, column 11 is cells[2][10].
    EXPECT_EQ(cells[2][10], (CanvasCell{k.glyph, 14, 1, false})) << k.x << "," << k.y;
    EXPECT_EQ(cells[2][11], (CanvasCell{U' ', 1, 1, false}));
  }
}

TEST(CanvasCells, HalfBlocksShowTheTopAndTheBottomHalf) {
  Canvas c = ega();
  c.fill(15);
  // A cell is 8 × 14 pixels, so rows 0 to 6 form the top half. One pixel of colour 4 outweighs the
  // rest of its half, which is all 15.
  c.point(0, 0, 4);          // top half of cell 1
  c.line(8, 13, 15, 13, 4);  // bottom half of cell 2
  c.fill_box(16, 0, 23, 13, 4);
  CanvasCells cells = canvas_cells(c, CanvasStyle::blocks);
  EXPECT_EQ(cells[0][0], (CanvasCell{U'▀', 4, 15, false}));
  EXPECT_EQ(cells[0][1], (CanvasCell{U'▄', 4, 15, false}));
  EXPECT_EQ(cells[0][2], (CanvasCell{U' ', 4, 4, false})) << "one colour: no dots";
}

TEST(CanvasCells, TheTextLayerIsTerminalTextOnTheBackground) {
  Canvas c = ega();
  c.set_background(1);
  // Text position (7, 50) starts at x = 49 * 8 = 392 and y = 6 * 14 = 84, so this box lies exactly
  // under the D.
  c.fill_box(392, 84, 399, 97, 15);  // pixels under the text do not show
  c.text(7, 50, "D\x18", 7);
  CanvasCells cells = canvas_cells(c, CanvasStyle::braille);
  EXPECT_EQ(cells[6][49], (CanvasCell{U'D', 7, 1, true}));
  EXPECT_EQ(cells[6][50], (CanvasCell{U'↑', 7, 1, true}));

  c.set_mode(GraphicsMode::cga4);  // 40 text columns on 80 cells
  // Column 2 of 40 begins at cell (2 - 1) * 2 = 2. The glyph goes there, and a blank cell, also
  // marked as text, fills the second half. Pixel value 3 shows as colour 15.
  c.text(1, 2, "x", 3);
  cells = canvas_cells(c, CanvasStyle::braille);
  EXPECT_EQ(cells[0][2], (CanvasCell{U'x', 15, 0, true}));
  EXPECT_EQ(cells[0][3], (CanvasCell{U' ', 15, 0, true}));
}

// Where the images of a frame stand and how large they are.
struct Placed {
  int col;
  int width, height;
};
std::vector<Placed> images(const std::string& frame) {
  std::vector<Placed> out;
  for (size_t at = frame.find("\033P"); at != std::string::npos; at = frame.find("\033P", at + 1)) {
    // The nearest cursor move to row 1 before the image gives its column, so this helper suits
    // only frames whose images start in the window's first row. The 4 skips the bytes up to the
    // column number.
    size_t h = frame.rfind("\033[1;", at);
    size_t i = h + 4;
    int col = number(frame, i);
    EXPECT_EQ(frame.substr(i, 1), "H");
    EXPECT_EQ(i + 1, at) << "the image follows its cursor move";
    // The 2 keeps the closing Esc and backslash, which decode expects at the end.
    Decoded d = decode(frame.substr(at, frame.find("\033\\", at) + 2 - at));
    out.push_back({col, d.width, d.height});
  }
  return out;
}

TEST(CanvasFrame, SixelImagesLeaveOutTheTextColumnsAndNeverTouchTheLastRow) {
  Canvas c = ega();
  c.fill_box(20, 2, 369, 347, 15);
  c.text(4, 50, "S E I T E N", 15);
  // The first text covers columns 50 to 60, this one 58 to 63. Together they keep 50 to 63 free of
  // images, which leaves columns 1 to 49 and 64 to 80: 49 and 17 cells.
  c.text(10, 58, "Zeilen", 7);

  CanvasTarget target{CanvasStyle::sixel, ColourMode::truecolor, 9, 18, 25};
  std::vector<Placed> on_25_rows = images(canvas_frame(c, target));
  ASSERT_EQ(on_25_rows.size(), 2u);
  EXPECT_EQ(on_25_rows[0].col, 1);
  EXPECT_EQ(on_25_rows[0].width, 49 * 9);
  EXPECT_EQ(on_25_rows[0].height, 24 * 18) << "row 25 would scroll the screen";
  EXPECT_EQ(on_25_rows[1].col, 64);
  EXPECT_EQ(on_25_rows[1].width, 17 * 9);

  // With window rows to spare below the picture, the images may take all 25 rows: 450 pixels
  // instead of 432.
  target.rows = 40;
  std::vector<Placed> on_40_rows = images(canvas_frame(c, target));
  ASSERT_EQ(on_40_rows.size(), 2u);
  EXPECT_EQ(on_40_rows[0].height, 25 * 18);

  std::string frame = canvas_frame(c, target);
  EXPECT_NE(frame.find("\033[4;50H"), std::string::npos) << "the text written as text";
  EXPECT_NE(frame.find("S E I T E N"), std::string::npos);
}

// The picture stands where the text screen stands: centred in a larger
// window, its last row left out in a window of 24 rows.
TEST(CanvasFrame, ThePictureStandsWhereTheScreenStands) {
  Canvas c = ega();
  c.text(4, 50, "S E I T E N", 15);
  c.text(25, 1, "unten", 15);
  struct Case {
    CanvasTarget target;
    const char* row_4;  // the cursor move that starts the legend's row
    bool last_row_shown;
  };
  // The last two numbers of a target are the rows above and the columns left of the screen. With 7
  // and 20, row 4, column 1 becomes row 11, column 21.
  const Case cases[] = {
      {{CanvasStyle::braille, ColourMode::ansi16, 10, 20, 25}, "\033[4;1H", true},
      {{CanvasStyle::braille, ColourMode::ansi16, 10, 20, 40, 7, 20}, "\033[11;21H", true},
      {{CanvasStyle::braille, ColourMode::ansi16, 10, 20, 24}, "\033[4;1H", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.target.rows);
    std::string frame = canvas_frame(c, k.target);
    size_t row_4 = frame.find(k.row_4);
    ASSERT_NE(row_4, std::string::npos);
    EXPECT_LT(row_4, frame.find("S E I T E N"));
    EXPECT_EQ(frame.find("unten") != std::string::npos, k.last_row_shown);
    // No cursor move leaves the screen's place in the window.
    for (size_t at = frame.find("\033["); at != std::string::npos; at = frame.find("\033[", at + 1)) {
      size_t i = at + 2;
      int row = number(frame, i);
      // Colour changes and other sequences begin with Esc [ too; only two numbers followed by H
      // are a cursor move.
      if (frame[i] != ';') continue;
      ++i;
      int col = number(frame, i);
      if (frame[i] != 'H') continue;
      EXPECT_GT(row, k.target.top);
      // Seven rows above the screen make row 8 its first, hence "greater than". The lower limit is
      // whichever comes first, the window's end or the screen's: 24 in the third case, 32 in the
      // second.
      EXPECT_LE(row, std::min(k.target.rows, k.target.top + 25));
      EXPECT_GT(col, k.target.left);
      EXPECT_LE(col, k.target.left + 80);
    }
  }
  CanvasTarget sixel{CanvasStyle::sixel, ColourMode::truecolor, 9, 18, 40, 7, 20};
  c.fill_box(20, 2, 369, 347, 15);
  std::string frame = canvas_frame(c, sixel);
  size_t image = frame.find("\033P");
  ASSERT_NE(image, std::string::npos);
  size_t move = frame.rfind("\033[8;", image);
  ASSERT_NE(move, std::string::npos) << "the image starts on the screen's first row";
  size_t i = move + 4;
  EXPECT_GT(number(frame, i), 20) << "and right of the border beside the screen";
}

TEST(CanvasFrame, UnicodeFramesWriteAllCellsInTheirColours) {
  Canvas c = ega();
  c.set_background(1);
  c.text(2, 55, "Z", 15);
  std::string ansi = canvas_frame(c, {CanvasStyle::braille, ColourMode::ansi16, 10, 20, 25});
  EXPECT_NE(ansi.find("\033[?25l"), std::string::npos) << "no text cursor on the graphics screen";
  // DOS colour 1 is blue, but ANSI counts blue as 4, hence 44; bright white, 15, becomes 97.
  EXPECT_NE(ansi.find("\033[0;97;44mZ"), std::string::npos) << "white on blue";
  EXPECT_EQ(ansi.find("\033P"), std::string::npos);
  EXPECT_NE(ansi.find("\033[25;1H"), std::string::npos);
  std::string rgb = canvas_frame(c, {CanvasStyle::blocks, ColourMode::truecolor, 10, 20, 25});
  EXPECT_NE(rgb.find("\033[0;38;2;255;255;255;48;2;0;0;170mZ"), std::string::npos);
}

// An empty string means that there is nothing to send. The order of the calls matters, because
// each frame is judged against the one before it.
TEST(CanvasPresenter, SendsOnlyANewPictureAndClearsAfterInvalidate) {
  Canvas c = ega();
  CanvasPresenter p;
  CanvasTarget braille{CanvasStyle::braille, ColourMode::ansi16, 10, 20, 25};
  std::string first = p.frame(c, braille);
  EXPECT_TRUE(first.starts_with("\033[0m\033[H\033[2J"));
  EXPECT_EQ(p.frame(c, braille), "");
  c.point(5, 5, 3);
  std::string second = p.frame(c, braille);
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(second.find("\033[2J"), std::string::npos) << "cells overwrite cells";
  CanvasTarget blocks = braille;
  blocks.style = CanvasStyle::blocks;
  EXPECT_FALSE(p.frame(c, blocks).empty()) << "a new target is a new picture";
  p.invalidate();
  EXPECT_TRUE(p.frame(c, blocks).starts_with("\033[0m\033[H\033[2J"));

  // Sixel pictures that follow each other (the screen saver's) do not
  // flicker through a cleared screen.
  CanvasTarget sixel{CanvasStyle::sixel, ColourMode::ansi16, 10, 20, 30};
  // Going from cells to sixel does clear the screen, although the canvas itself is unchanged; only
  // the sixel picture after it goes without.
  EXPECT_NE(p.frame(c, sixel).find("\033[2J"), std::string::npos);
  c.circle(100, 100, 20, 4);
  std::string next = p.frame(c, sixel);
  EXPECT_NE(next.find("\033P"), std::string::npos);
  EXPECT_EQ(next.find("\033[2J"), std::string::npos);
}

}  // namespace
