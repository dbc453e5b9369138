// What the screen saver draws: the mode of each adapter, the figure kinds
// with their random ranges, and the twelve wipes.
#include "engine/screen_saver/screen_saver_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// The modes for the tests that must hold on every screen size.
constexpr GraphicsMode kModes[] = {GraphicsMode::cga4, GraphicsMode::ega16, GraphicsMode::ega_mono,
                                   GraphicsMode::hercules};

// Serves the failure messages only. The switch has no default, so a compiler can warn when a mode
// is added without a name; the return after it covers values outside the enum.
std::string mode_name(GraphicsMode m) {
  switch (m) {
    case GraphicsMode::cga4: return "320 × 200";
    case GraphicsMode::ega16: return "640 × 350 colour";
    case GraphicsMode::ega_mono: return "640 × 350 mono";
    case GraphicsMode::hercules: return "720 × 348";
  }
  return "?";
}

Canvas canvas(GraphicsMode mode) {
  Canvas c;
  c.set_mode(mode);
  return c;
}

TEST(SaverScreens, TheAdapterChoosesTheModeAndTheColourCountThenTheWaysOut) {
  using M = GraphicsMode;
  struct Case {
    const char* adapter;
    BiosFacts bios;
    std::vector<SaverScreen> screens;
  };
  // The order counts: the first entry is the mode wanted for the adapter, and the rest are tried
  // as replacements in this sequence. Each pair is a mode and the number of colours to choose
  // from.
  const std::vector<SaverScreen> colour = {{M::cga4, 4}, {M::ega16, 4}, {M::ega_mono, 1}, {M::hercules, 1}};
  const std::vector<SaverScreen> hercules = {{M::hercules, 1}, {M::ega_mono, 1}};
  const std::vector<SaverScreen> ega_mono = {{M::ega_mono, 1}, {M::hercules, 1}};
  // The three numbers are the port, the character height and the switch byte. Port 0x3B4 selects
  // the monochrome lists, any other port here the colour list. On 0x3B4, height 16 leads to the
  // EGA list by itself, while height 14 needs 0x0A or 0x0B in the low four bits of the switch
  // byte: 0xFB passes because its low half is 0x0B, 9 does not.
  const Case cases[] = {
      {"VGA", BiosFacts::vga(), colour},
      {"EGA with colour monitor", {0x3D4, 14, 249}, colour},
      {"EGA with an unknown switch byte", {0x3D4, 14, 8}, colour},
      {"CGA", {0x3D4, 8, 0}, colour},
      {"unknown character height", {0x3D4, 12, 0}, colour},
      {"unknown port: video memory at B800 all the same", {0x3C4, 16, 0}, colour},
      {"Hercules", BiosFacts::hercules(), hercules},
      {"MDA without character height", {0x3B4, 0, 0}, hercules},
      {"monochrome, switches of the enhanced colour display", {0x3B4, 14, 9}, hercules},
      {"EGA on a monochrome display, switches 1011", {0x3B4, 14, 0x0B}, ega_mono},
      {"EGA on a monochrome display, switches 1010", {0x3B4, 14, 0x0A}, ega_mono},
      {"EGA on a monochrome display, feature bits set", {0x3B4, 14, 0xFB}, ega_mono},
      {"VGA on a monochrome display", {0x3B4, 16, 0}, ega_mono},
  };
  for (const Case& k : cases) {
    // The result is copied into a vector so that the comparison covers length, order and contents
    // in one go.
    auto got = saver_screens(k.bios);
    EXPECT_EQ(std::vector<SaverScreen>(got.begin(), got.end()), k.screens) << k.adapter;
  }
}

TEST(SaverFigures, EachKindDrawsItsParts) {
  // Points are drawn one by one, the circle and the line in one go each.
  struct Case {
    int kind;
    const char* parts;
    uint64_t draws;
  };
  const Case cases[] = {
      {0, "15 points", 15},
      {1, "a circle", 1},
      {2, "a line", 1},
      {3, "points and circle", 16},
      {4, "points and line", 16},
      {5, "circle and line", 2},
      {6, "all three", 17},
  };
  for (const Case& k : cases) {
    // Several seeds, because the number of drawing steps must depend on the kind alone and not on
    // the random values.
    for (uint32_t seed : {1u, 2u, 3u}) {
      Canvas c = canvas(GraphicsMode::cga4);
      SaverRandom rng(seed);
      // The canvas's version serves as a counter of drawing steps. Only the difference is used, so
      // changes made while setting up the mode do not count. Kind 6 must add 15 + 1 + 1 = 17.
      const uint64_t before = c.version();
      draw_figure(c, rng, k.kind, 4, 0);
      EXPECT_EQ(c.version() - before, k.draws) << "kind " << k.kind << ": " << k.parts;
    }
  }
}

// Where the pixels that are not 0 lie.
struct Box {
  // The minima start beyond any screen size and the maxima below 0, so the first pixel found sets
  // all four. On an empty screen max_x stays -1, which the circle test uses to notice a missing
  // figure.
  int min_x = 1 << 20, min_y = 1 << 20, max_x = -1, max_y = -1;
};

// Makes sense only on a background of 0, since any other value counts as figure; its callers
// therefore draw on 0.
Box bounds(const Canvas& c) {
  Box b;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != 0) {
        b.min_x = std::min(b.min_x, x);
        b.max_x = std::max(b.max_x, x);
        b.min_y = std::min(b.min_y, y);
        b.max_y = std::max(b.max_y, y);
      }
  return b;
}

TEST(SaverFigures, ColoursShowOnTheBackgroundAndStayWithinTheColourCount) {
  struct Case {
    SaverScreen screen;
    int background;         // what the last wipe left
    std::set<int> colours;  // every colour seen over many figures
  };
  // With four colours the expected set is 0 to 3 without the background: on 2 it is 0, 1 and 3.
  // With a colour count of 1 only colour 1 may appear.
  const Case cases[] = {
      {{GraphicsMode::cga4, 4}, 0, {1, 2, 3}},
      {{GraphicsMode::cga4, 4}, 2, {0, 1, 3}},
      {{GraphicsMode::cga4, 4}, 3, {0, 1, 2}},
      {{GraphicsMode::ega16, 4}, 0, {1, 2, 3}},  // the four-colour choice on the 16-colour mode
      {{GraphicsMode::ega16, 4}, 1, {0, 2, 3}},
      {{GraphicsMode::ega_mono, 1}, 0, {1}},
      {{GraphicsMode::hercules, 1}, 0, {1}},
  };
  for (const Case& k : cases) {
    Canvas c = canvas(k.screen.mode);
    c.clear(k.background);
    SaverRandom rng(7);
    // Kind 6 draws all three parts, so 20 rounds give 20 · 17 = 340 draws, plenty for each allowed
    // colour to turn up. The fixed seed keeps the outcome the same on every run.
    for (int i = 0; i < 20; ++i) draw_figure(c, rng, 6, k.screen.colours, k.background);
    std::set<int> seen;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (c.pixel(x, y) != k.background) seen.insert(c.pixel(x, y));
    // Equal sets check both directions: a colour that is missing fails just like one beyond the
    // colour count.
    EXPECT_EQ(seen, k.colours) << mode_name(k.screen.mode) << " on " << k.background;
  }
}

TEST(SaverFigures, PointsAndLinesReachEveryPartOfTheScreen) {
  for (GraphicsMode mode : kModes) {
    for (int kind : {0, 2}) {
      // Many figures on one screen; their outermost pixels near every edge.
      Canvas c = canvas(mode);
      SaverRandom rng(7);
      // That makes 600 points or 200 lines, enough for the outermost pixels to come close to all
      // four edges.
      const int figures = kind == 0 ? 40 : 200;  // 15 points a figure, one line
      for (int i = 0; i < figures; ++i) draw_figure(c, rng, kind, 4, 0);
      const Box b = bounds(c);
      const std::string what = mode_name(mode) + " kind " + std::to_string(kind);
      // The margin is a fortieth of the screen. At 320 × 200 that is 8 columns and 5 rows, so the
      // leftmost pixel must lie in columns 0 to 7 and the rightmost in 312 to 319.
      EXPECT_LT(b.min_x, c.width() / 40) << what;
      EXPECT_LT(b.min_y, c.height() / 40) << what;
      EXPECT_GT(b.max_x, c.width() - 1 - c.width() / 40) << what;
      EXPECT_GT(b.max_y, c.height() - 1 - c.height() / 40) << what;
    }
  }
}

TEST(SaverFigures, CircleRadiiRunFromThreeToTwentyTwo) {
  // In the 320 × 200 mode the horizontal radius is the radius itself.
  std::set<int> radii;
  Canvas c = canvas(GraphicsMode::cga4);
  SaverRandom rng(7);
  for (int i = 0; i < 400; ++i) {
    // Each circle needs an empty screen, or the box would span several of them.
    c.clear(0);
    draw_figure(c, rng, 1, 4, 0);
    const Box b = bounds(c);
    ASSERT_GE(b.max_x, 0) << "a circle shows, figure " << i;
    // A circle that touches an edge may continue beyond it. Its box would then be too small and
    // give a false radius, so it is left out.
    if (b.min_x == 0 || b.min_y == 0 || b.max_x == c.width() - 1 || b.max_y == c.height() - 1) continue;  // cut off
    // The box reaches from the centre minus the radius to the centre plus the radius, so its
    // difference is twice the radius: 6 for radius 3. An odd difference would mean a lopsided
    // circle.
    EXPECT_EQ((b.max_x - b.min_x) % 2, 0);
    radii.insert((b.max_x - b.min_x) / 2);
  }
  // Guards the two lines below, which read the first and last element and need at least one.
  ASSERT_FALSE(radii.empty());
  EXPECT_EQ(*radii.begin(), 3);
  EXPECT_EQ(*radii.rbegin(), 22);
  // Between 3 and 22 there are exactly 20 whole numbers, so 20 different radii with these ends
  // leave no gap.
  EXPECT_EQ(radii.size(), 20u) << "every radius between";
}

// A picture in every colour but the wipe's, so that a wiped pixel shows.
Canvas painted(GraphicsMode mode, int wipe_colour) {
  Canvas c = canvas(mode);
  const int n = c.colours();
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      int v = (x * 7 + y * 13) % n;
      // Moves a clash on to the next colour, wrapping at n. With n = 4 and wipe colour 1, the
      // pixel (3, 0) gives 21 % 4 = 1 and becomes 2. With two colours the whole picture ends up in
      // the other one.
      if (v == wipe_colour) v = (v + 1) % n;
      c.point(x, y, v);
    }
  return c;
}

// The wipe tests use this as their measure of progress: painted() leaves no pixel in the wipe's
// colour, so the count starts at 0 and each pixel counted has been wiped.
long count_in(const Canvas& c, int colour) {
  long n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.pixel(x, y) == colour;
  return n;
}

TEST(SaverWipes, EveryWipeLeavesTheWholeScreenInItsColour) {
  for (GraphicsMode mode : kModes) {
    for (int pattern = 0; pattern < kWipePatterns; ++pattern) {
      for (int colour : {0, 1}) {
        Canvas c = painted(mode, colour);
        // All frames run in order on the same canvas, and the result is judged only after the last
        // one.
        for (int frame = 0; frame < kWipeFrames; ++frame) draw_wipe_frame(c, pattern, frame, colour);
        EXPECT_EQ(count_in(c, colour), static_cast<long>(c.width()) * c.height())
            << mode_name(mode) << ", " << wipe_name(pattern) << ", colour " << colour;
      }
    }
  }
}

TEST(SaverWipes, EachFrameOfAWipeWipesMoreAndOnlyTheLastOneFinishes) {
  for (GraphicsMode mode : {GraphicsMode::cga4, GraphicsMode::hercules}) {
    for (int pattern = 0; pattern < kWipePatterns; ++pattern) {
      Canvas c = painted(mode, 1);
      const long all = static_cast<long>(c.width()) * c.height();
      long wiped = 0;
      // Stops one frame early, because the last frame is the one allowed to fill the screen; the
      // test above checks that it does.
      for (int frame = 0; frame < kWipeFrames - 1; ++frame) {
        draw_wipe_frame(c, pattern, frame, 1);
        const long now = count_in(c, 1);
        // Strictly greater, so a frame that wipes nothing new fails as well as one that brings old
        // picture back.
        EXPECT_GT(now, wiped) << mode_name(mode) << ", " << wipe_name(pattern) << ", frame " << frame;
        EXPECT_LT(now, all) << mode_name(mode) << ", " << wipe_name(pattern) << ": done in frame " << frame;
        wiped = now;
      }
    }
  }
}

// The line wipes at half time: which pixels must be wiped by then and which
// must still show the old picture, by each pixel's distance from where the
// sweep starts (w, h the screen size, cx, cy its centre).
TEST(SaverWipes, TheLineWipesSweepFromTheirSideOrTheCentre) {
  using Distance = std::function<int(int x, int y, int w, int h)>;
  struct Case {
    int pattern;
    const char* name;
    Distance distance;
  };
  // Distance to the nearer middle line. An even size has two of them: with 200 rows both 99 and
  // 100 give 0, and rows 0 and 199 both give 99. An odd size has one: with 5, row 2 gives 0 and
  // row 3 gives 1.
  auto from_middle = [](int v, int size) { return v <= (size - 1) / 2 ? (size - 1) / 2 - v : v - size / 2; };
  const Case cases[] = {
      {0, "rows from the top", [](int, int y, int, int) { return y; }},
      {1, "rows from the bottom", [](int, int y, int, int h) { return h - 1 - y; }},
      {2, "columns from the left", [](int x, int, int, int) { return x; }},
      {3, "columns from the right", [](int x, int, int w, int) { return w - 1 - x; }},
      {4, "rows out of the centre", [&](int, int y, int, int h) { return from_middle(y, h); }},
      {5, "columns out of the centre", [&](int x, int, int w, int) { return from_middle(x, w); }},
      {6, "slants from the top left", [](int x, int y, int, int) { return x + y; }},
      {7, "slants from the bottom right", [](int x, int y, int w, int h) { return (w - 1 - x) + (h - 1 - y); }},
      {8, "slants from the top right", [](int x, int y, int w, int) { return (w - 1 - x) + y; }},
      {9, "diamond out of the centre",
       [](int x, int y, int w, int h) { return std::abs(x - w / 2) + std::abs(y - h / 2); }},
  };
  for (GraphicsMode mode : kModes) {
    for (const Case& k : cases) {
      // Ties the pattern number to its description; if the patterns were reordered, the distances
      // below would belong to the wrong wipe.
      ASSERT_EQ(wipe_name(k.pattern), k.name);
      Canvas c = painted(mode, 1);
      // A copy of the untouched picture, needed to prove that pixels ahead of the sweep still have
      // their old colour and not just some other one.
      const Canvas before = c;
      for (int frame = 0; frame < kWipeFrames / 2; ++frame) draw_wipe_frame(c, k.pattern, frame, 1);
      const int w = c.width();
      const int h = c.height();
      int far = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) far = std::max(far, k.distance(x, y, w, h));
      // Half of the largest distance, rounded up. For rows from the top at 320 × 200, far is 199
      // and half is 100: rows up to 98 must be wiped, rows from 101 on untouched. Rows 99 and 100
      // are left open, so rounding at the edge of the sweep does not matter.
      const int half = (far + 1) / 2;
      // Wrong pixels are counted and reported once per wipe, since a check per pixel could print
      // many thousands of messages.
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int d = k.distance(x, y, w, h);
          if (d <= half - 2 && c.pixel(x, y) != 1) ++wrong;
          if (d >= half + 1 && c.pixel(x, y) != before.pixel(x, y)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << mode_name(mode) << ", " << k.name;
    }
  }
}

// How far the wiped (or the kept) region reaches from the centre along the
// centre row and the centre column.
struct Reach {
  // Both are steps in pixels beyond the centre pixel, which is not counted itself.
  int across;
  int down;
};

// Walks right and then down from the centre until the condition fails or the screen ends. The
// bounds are tested first, so in() is not asked about places outside the canvas.
Reach reach(const Canvas& c, const std::function<bool(int x, int y)>& in) {
  const int cx = c.width() / 2;
  const int cy = c.height() / 2;
  Reach r{0, 0};
  while (cx + r.across + 1 < c.width() && in(cx + r.across + 1, cy)) ++r.across;
  while (cy + r.down + 1 < c.height() && in(cx, cy + r.down + 1)) ++r.down;
  return r;
}

TEST(SaverWipes, TheCirclesGrowOutOfOrShrinkIntoTheCentreWithTheirAspect) {
  struct Case {
    int pattern;
    const char* name;
    bool centre_wiped;  // at half time
  };
  // The two circles are opposites: halfway through, pattern 10 has wiped the centre but not the
  // corners, pattern 11 the corners but not the centre.
  const Case cases[] = {{10, "circle out of the centre", true}, {11, "circle into the centre", false}};
  for (GraphicsMode mode : kModes) {
    for (const Case& k : cases) {
      ASSERT_EQ(wipe_name(k.pattern), k.name);
      Canvas c = painted(mode, 1);
      for (int frame = 0; frame < kWipeFrames / 2; ++frame) draw_wipe_frame(c, k.pattern, frame, 1);
      const int w = c.width();
      const int h = c.height();
      const std::string what = mode_name(mode) + ", " + k.name;
      EXPECT_EQ(c.pixel(w / 2, h / 2) == 1, k.centre_wiped) << what;
      for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(c.pixel(x, y) == 1, !k.centre_wiped) << what << " corner " << x << "," << y;
      // Measures the region that shares the centre's state, wiped for pattern 10 and still old for
      // pattern 11, so one measurement serves both. Colour 1 means wiped because painted() did not
      // use it.
      const Reach r = reach(c, [&](int x, int y) { return (c.pixel(x, y) == 1) == k.centre_wiped; });
      // Rules out a division by zero below and a circle too small for a meaningful ratio.
      ASSERT_GT(r.across, 20) << what;
      // The same ratio of height to width is expected in all four modes. At 100 pixels across, the
      // tolerance of 0.02 allows 2 pixels of rounding downwards or upwards.
      EXPECT_NEAR(static_cast<double>(r.down) / r.across, kWipeAspect, 0.02) << what;
    }
  }
}

}  // namespace
