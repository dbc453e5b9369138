#include "ui/screen_saver/screen_saver.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "engine/screen_saver/screen_saver_figures.h"

namespace {

constexpr double kStep = 0.3;            // one figure each
constexpr double kWipeAfter = 7.0;       // seconds of one figure kind
constexpr double kWipeFrameTime = 0.05;  // a wipe takes 16 of them

// The saver waits on the machine itself: the key reader would run the traps
// again and hand the key on. True when a key came; it is gone then. Mouse
// reports are dropped: only a key ends the saver.
bool key_by(Machine& m, double deadline) {
  for (;;) {
    std::optional<Event> event = m.poll(std::max(0.0, deadline - m.now()));
    if (event && std::holds_alternative<Key>(*event)) return true;
    if (m.now() >= deadline) return false;
  }
}

// Rows 1 to 25 and the text cursor (its place and, with the rows, the colours
// under it), put back after the text mode on every way out.
class TextScreenKeeper {
 public:
  explicit TextScreenKeeper(Machine& m) : m_(m), rows_(m.video().save_rows(1, 25)), cursor_(m.video().cursor) {}
  ~TextScreenKeeper() {
    if (m_.canvas().active()) m_.canvas().set_text_mode();
    m_.video().restore_rows(rows_, 1);
    m_.video().cursor = cursor_;
  }
  TextScreenKeeper(const TextScreenKeeper&) = delete;
  TextScreenKeeper& operator=(const TextScreenKeeper&) = delete;

 private:
  Machine& m_;
  std::string rows_;
  TextCursor cursor_;
};

// Without any graphics mode the text screen goes dark until the key.
void dark_until_key(Machine& m) {
  m.video().clear(attr(0, 0));
  m.video().cursor.visible = false;
  m.present();
  while (!key_by(m, m.now() + 3600.0)) {
  }
}

// Leaves its colour as the background of the next figures. True when a key
// came during the wipe, which ends the saver at once.
bool wipe(Machine& m, Canvas& c, SaverRandom& rng, int colours, int& background) {
  const int pattern = saver_below(rng, kWipePatterns);
  background = saver_below(rng, colours);
  for (int frame = 0; frame < kWipeFrames; ++frame) {
    draw_wipe_frame(c, pattern, frame, background);
    m.present();
    if (key_by(m, m.now() + kWipeFrameTime)) return true;
  }
  return false;
}

// Milliseconds of the clock, cut to the generator's seed.
uint32_t clock_seed(double now) {
  return static_cast<uint32_t>(static_cast<uint64_t>(std::fabs(std::fmod(now * 1000.0, 4294967296.0))));
}

}  // namespace

void screen_saver(State& s) { screen_saver_with_seed(s, clock_seed(s.machine.now())); }

void screen_saver_with_seed(State& s, uint32_t seed) {
  Machine& m = s.machine;
  TextScreenKeeper keeper(m);
  SaverRandom rng(seed);

  Canvas& c = m.canvas();
  std::optional<SaverScreen> screen;
  for (const SaverScreen& candidate : saver_screens(m.bios())) {
    if (c.set_mode(candidate.mode)) {
      screen = candidate;
      break;
    }
  }
  if (!screen) {
    dark_until_key(m);
    return;
  }

  int kind = saver_below(rng, kFigureKinds);
  int background = 0;
  double t0 = m.now();
  for (;;) {
    const double t1 = m.now();
    draw_figure(c, rng, kind, screen->colours, background);
    m.present();
    if (m.now() - t0 > kWipeAfter) {
      if (wipe(m, c, rng, screen->colours, background)) return;
      kind = saver_below(rng, kFigureKinds);
      t0 = m.now();
    }
    if (key_by(m, t1 + kStep)) return;
  }
}
