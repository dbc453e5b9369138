#include "engine/screen_saver/screen_saver_figures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/config/adapter.h"

namespace {

// Colour adapters (text video memory at B800) draw in the four-colour mode.
// When a mode cannot be set the others are tried, the monochrome ones last.
constexpr SaverScreen kColourScreens[] = {
    {GraphicsMode::cga4, 4}, {GraphicsMode::ega16, 4}, {GraphicsMode::ega_mono, 1}, {GraphicsMode::hercules, 1}};
constexpr SaverScreen kHerculesScreens[] = {{GraphicsMode::hercules, 1}, {GraphicsMode::ega_mono, 1}};
constexpr SaverScreen kEgaMonoScreens[] = {{GraphicsMode::ega_mono, 1}, {GraphicsMode::hercules, 1}};

// An EGA set up for a monochrome display reports the switch settings 1010 or
// 1011; a VGA on a monochrome display has its 16-line font. Both have the
// 640 × 350 monochrome mode; a Hercules or MDA card reports neither.
bool ega_on_monochrome(const BiosFacts& bios) {
  const int switches = bios.ega_switch & 0x0F;
  return switches == 0x0A || switches == 0x0B || bios.char_height == 16;
}

enum FigurePart : uint8_t { kPoints = 1, kCircle = 2, kLine = 4 };
constexpr std::array<uint8_t, kFigureKinds> kFigureParts = {
    kPoints, kCircle, kLine, kPoints | kCircle, kPoints | kLine, kCircle | kLine, kPoints | kCircle | kLine};
constexpr int kPointsPerFigure = 15;
constexpr int kLeastRadius = 3;
constexpr int kRadiusSpread = 20;  // radius 3 + 0 … 19

// A figure in the colour of the screen behind it would not show.
int figure_colour(SaverRandom& rng, int colours, int background) {
  const int colour = saver_below(rng, colours - 1);
  return colour >= background ? colour + 1 : colour;
}

// A wipe is a run of steps, spread evenly over its frames.
struct WipePattern {
  std::string_view name;
  int (*steps)(int width, int height);
  void (*step)(Canvas& c, int i, int colour);
};

int centre_x(const Canvas& c) { return c.width() / 2; }
int centre_y(const Canvas& c) { return c.height() / 2; }

// The horizontal radius of the wipe circle that covers the corners.
int covering_radius(const Canvas& c) {
  const double dx = std::max(centre_x(c), c.width() - 1 - centre_x(c));
  const double dy = std::max(centre_y(c), c.height() - 1 - centre_y(c)) / kWipeAspect;
  return static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy))) + 2;
}

int circle_radius(const Canvas& c, int step) { return covering_radius(c) * step / kWipeFrames; }

// Everything outside the ellipse of horizontal radius r around the centre:
// the picture left inside shrinks into the centre as r does.
void fill_outside(Canvas& c, int r, int colour) {
  if (r <= 0) {
    c.fill(colour);
    return;
  }
  const int w = c.width();
  const int cx = centre_x(c);
  const int cy = centre_y(c);
  const double ry = r * kWipeAspect;
  for (int y = 0; y < c.height(); ++y) {
    const double dy = std::abs(y - cy);
    if (dy > ry) {
      c.fill_box(0, y, w - 1, y, colour);
      continue;
    }
    const int half = static_cast<int>(std::floor(r * std::sqrt(1 - (dy / ry) * (dy / ry))));
    if (cx - half - 1 >= 0) c.fill_box(0, y, cx - half - 1, y, colour);
    if (cx + half + 1 <= w - 1) c.fill_box(cx + half + 1, y, w - 1, y, colour);
  }
}

// Lines swept from an edge or out of the centre, across, down or slanting,
// and the two circles: growing out of the centre, and the picture shrinking
// into it. A slanting step i is every pixel whose distance from the corner,
// counted across plus down, is i; the 45° lines hit exactly those.
constexpr std::array<WipePattern, kWipePatterns> kWipes = {{
    {"rows from the top", [](int, int h) { return h; },
     [](Canvas& c, int i, int colour) { c.line(0, i, c.width() - 1, i, colour); }},
    {"rows from the bottom", [](int, int h) { return h; },
     [](Canvas& c, int i, int colour) {
       const int y = c.height() - 1 - i;
       c.line(0, y, c.width() - 1, y, colour);
     }},
    {"columns from the left", [](int w, int) { return w; },
     [](Canvas& c, int i, int colour) { c.line(i, 0, i, c.height() - 1, colour); }},
    {"columns from the right", [](int w, int) { return w; },
     [](Canvas& c, int i, int colour) {
       const int x = c.width() - 1 - i;
       c.line(x, 0, x, c.height() - 1, colour);
     }},
    {"rows out of the centre", [](int, int h) { return (h + 1) / 2; },
     [](Canvas& c, int i, int colour) {
       const int up = (c.height() - 1) / 2 - i;
       const int down = c.height() / 2 + i;
       c.line(0, up, c.width() - 1, up, colour);
       c.line(0, down, c.width() - 1, down, colour);
     }},
    {"columns out of the centre", [](int w, int) { return (w + 1) / 2; },
     [](Canvas& c, int i, int colour) {
       const int left = (c.width() - 1) / 2 - i;
       const int right = c.width() / 2 + i;
       c.line(left, 0, left, c.height() - 1, colour);
       c.line(right, 0, right, c.height() - 1, colour);
     }},
    {"slants from the top left", [](int w, int h) { return w + h - 1; },
     [](Canvas& c, int i, int colour) { c.line(i, 0, i - (c.height() - 1), c.height() - 1, colour); }},
    {"slants from the bottom right", [](int w, int h) { return w + h - 1; },
     [](Canvas& c, int i, int colour) {
       const int d = c.width() + c.height() - 2 - i;
       c.line(d, 0, d - (c.height() - 1), c.height() - 1, colour);
     }},
    {"slants from the top right", [](int w, int h) { return w + h - 1; },
     [](Canvas& c, int i, int colour) {
       const int x = c.width() - 1 - i;
       c.line(x, 0, x + c.height() - 1, c.height() - 1, colour);
     }},
    {"diamond out of the centre", [](int w, int h) { return w / 2 + h / 2 + 1; },
     [](Canvas& c, int i, int colour) {
       const int cx = centre_x(c);
       const int cy = centre_y(c);
       c.line(cx - i, cy, cx, cy - i, colour);
       c.line(cx, cy - i, cx + i, cy, colour);
       c.line(cx + i, cy, cx, cy + i, colour);
       c.line(cx, cy + i, cx - i, cy, colour);
     }},
    {"circle out of the centre", [](int, int) { return kWipeFrames; },
     [](Canvas& c, int i, int colour) {
       c.fill_circle(centre_x(c), centre_y(c), circle_radius(c, i + 1), colour, kWipeAspect);
     }},
    {"circle into the centre", [](int, int) { return kWipeFrames; },
     [](Canvas& c, int i, int colour) { fill_outside(c, circle_radius(c, kWipeFrames - 1 - i), colour); }},
}};

}  // namespace

std::span<const SaverScreen> saver_screens(const BiosFacts& bios) {
  if (adapter_check(bios) != "-HGA/MDA") return kColourScreens;
  if (ega_on_monochrome(bios)) return kEgaMonoScreens;
  return kHerculesScreens;
}

int saver_below(SaverRandom& rng, int n) {
  if (n <= 1) return 0;
  return static_cast<int>(rng() % static_cast<uint32_t>(n));
}

void draw_figure(Canvas& c, SaverRandom& rng, int kind, int colours, int background) {
  const uint8_t parts = kFigureParts[static_cast<size_t>(std::clamp(kind, 0, kFigureKinds - 1))];
  const int w = c.width();
  const int h = c.height();
  // One draw after the other: the order of the numbers is the picture.
  if (parts & kPoints) {
    for (int i = 0; i < kPointsPerFigure; ++i) {
      const int x = saver_below(rng, w);
      const int y = saver_below(rng, h);
      c.point(x, y, figure_colour(rng, colours, background));
    }
  }
  if (parts & kCircle) {
    const int x = saver_below(rng, w);
    const int y = saver_below(rng, h);
    const int radius = kLeastRadius + saver_below(rng, kRadiusSpread);
    c.circle(x, y, radius, figure_colour(rng, colours, background));
  }
  if (parts & kLine) {
    const int x1 = saver_below(rng, w);
    const int y1 = saver_below(rng, h);
    const int x2 = saver_below(rng, w);
    const int y2 = saver_below(rng, h);
    c.line(x1, y1, x2, y2, figure_colour(rng, colours, background));
  }
}

std::string_view wipe_name(int pattern) {
  return kWipes[static_cast<size_t>(std::clamp(pattern, 0, kWipePatterns - 1))].name;
}

void draw_wipe_frame(Canvas& c, int pattern, int frame, int colour) {
  const WipePattern& wipe = kWipes[static_cast<size_t>(std::clamp(pattern, 0, kWipePatterns - 1))];
  frame = std::clamp(frame, 0, kWipeFrames - 1);
  const int steps = wipe.steps(c.width(), c.height());
  for (int i = steps * frame / kWipeFrames; i < steps * (frame + 1) / kWipeFrames; ++i) wipe.step(c, i, colour);
}
