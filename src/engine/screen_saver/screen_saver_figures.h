#pragma once
// What the screen saver draws: the graphics mode each adapter gets, the seven
// figure kinds and the twelve wipe patterns. Pure drawing on a canvas with a
// random generator; the waiting and the keys belong to the saver itself.
#include <cstdint>
#include <random>
#include <span>
#include <string_view>

#include "platform/bios.h"
#include "platform/canvas.h"

using SaverRandom = std::mt19937;

// A graphics mode and the number of colours the saver draws with: wipes in
// 0 … colours − 1, figures in any colour but the one the screen shows behind
// them (1 when the count is 1).
struct SaverScreen {
  GraphicsMode mode;
  int colours;
  friend bool operator==(const SaverScreen&, const SaverScreen&) = default;
};

// The adapter's mode first, then the modes to try when it cannot be set.
std::span<const SaverScreen> saver_screens(const BiosFacts& bios);

// A whole number 0 … n − 1. The generator's own output, so that a seed gives
// the same picture with every standard library.
int saver_below(SaverRandom& rng, int n);

constexpr int kFigureKinds = 7;
// Kind 0 points, 1 a circle, 2 a line, 3 points and circle, 4 points and line,
// 5 circle and line, 6 all three. Background is the colour of the last wipe,
// 0 before the first.
void draw_figure(Canvas& c, SaverRandom& rng, int kind, int colours, int background);

constexpr int kWipePatterns = 12;
constexpr int kWipeFrames = 16;
constexpr double kWipeAspect = 0.62;  // the circles of the wipes, vertical to horizontal radius
std::string_view wipe_name(int pattern);
// One frame (0 … kWipeFrames − 1) of a wipe; after the last one the whole
// screen is in the colour.
void draw_wipe_frame(Canvas& c, int pattern, int frame, int colour);
