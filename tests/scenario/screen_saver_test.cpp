// The screen saver on the timer trap of the headless machine: when it starts,
// a figure every 0.3 seconds, the wipe after 7 seconds, the key that ends it
// and reaches nobody, and the text screen exactly as before.
//
// A script that runs out while the saver runs stops the program there; the
// canvas keeps the saver's last picture to look at.
#include "ui/screen_saver/screen_saver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "platform/cp437.h"

namespace {

// "<wait 87.99>" for 8799 hundredths of a second.
std::string wait_for(int hundredths) {
  std::string cents = std::to_string(hundredths % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return "<wait " + std::to_string(hundredths / 100) + "." + cents + ">";
}

// The program started with the saver on its timer trap. The timer and the
// idle time start with the program, so with a delay of one minute the saver
// starts at the tick 80 seconds on, the first one more than 60 seconds after.
struct SaverSession : Session {
  explicit SaverSession(BiosFacts bios = BiosFacts::vga(), int delay = 1) : Session(bios) {
    run("");
    state.traps.screen_saver = screen_saver;
    state.settings.saver_delay = delay;
    start = machine.now();
  }
  double since_start() { return machine.now() - start; }
  double start;
};

constexpr int kSaverStart = 8000;  // hundredths of a second after the program started

std::vector<uint8_t> picture(const Canvas& c) {
  std::vector<uint8_t> out;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) out.push_back(c.pixel(x, y));
  return out;
}

bool one_colour(const Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.pixel(x, y) != c.pixel(0, 0)) return false;
  return true;
}

// How often the canvas has changed when the script stops after this long.
uint64_t changes_at(int hundredths) {
  SaverSession s;
  s.run(wait_for(hundredths));
  return s.machine.canvas().version();
}

TEST(ScreenSaver, StartsAtTheFirstTimerTickPastTheDelay) {
  struct Case {
    const char* when;
    int delay;
    std::string script;
    bool started;
  };
  const Case cases[] = {
      {"one minute: not at the tick with 60 seconds idle", 1, wait_for(7990), false},
      {"one minute: at the tick with 80 seconds idle", 1, wait_for(8010), true},
      {"two minutes: not at 120 seconds", 2, wait_for(13990), false},
      {"two minutes: at the tick 140 seconds on", 2, wait_for(14010), true},
      {"a key at 30 seconds: not at 80", 1, "<wait 30><Up>" + wait_for(6990), false},
      {"a key at 30 seconds: at the tick 100 seconds on", 1, "<wait 30><Up>" + wait_for(7010), true},
      {"a delay of 0 switches it off", 0, "<wait 3600>", false},
  };
  for (const Case& k : cases) {
    SaverSession s(BiosFacts::vga(), k.delay);
    s.run(k.script);
    EXPECT_EQ(s.machine.canvas().version() > 0, k.started) << k.when;
    if (k.started) {
      EXPECT_EQ(s.machine.canvas().mode(), GraphicsMode::cga4) << k.when;
    }
  }
}

TEST(ScreenSaver, DrawsAFigureEveryThreeTenthsOfASecond) {
  // Between two steps nothing changes; at each step something is drawn.
  uint64_t previous = 0;
  for (int step = 0; step < 24; ++step) {
    const int at = kSaverStart + 30 * step;
    const uint64_t early = changes_at(at + 5);
    const uint64_t late = changes_at(at + 25);
    EXPECT_EQ(early, late) << "within step " << step;
    EXPECT_GT(early, previous) << "figure " << step;
    previous = late;
  }
}

TEST(ScreenSaver, WipesTheScreenAfterSevenSecondsAndEverySevenSecondsAgain) {
  // The step after 7 seconds (7.2) wipes; the next figure kind starts with
  // the end of the wipe, 16 frames of 0.05 seconds later.
  struct Case {
    int after;  // hundredths of a second since the saver started
    bool wiped;
  };
  const Case cases[] = {
      {10, false},  {710, false},  // 24 figures
      {799, true},                 // the wipe is done, the next figure not yet drawn
      {810, false},                // a figure shows on any colour the wipe left
      {1510, false}, {1599, true}, {1610, false},
  };
  for (const Case& k : cases) {
    SaverSession s;
    s.run(wait_for(kSaverStart + k.after));
    EXPECT_EQ(one_colour(s.machine.canvas()), k.wiped) << k.after / 100.0 << " seconds in";
  }
}

int help_openings = 0;
void count_help(State&) { ++help_openings; }

TEST(ScreenSaver, TheKeyThatEndsItReachesNoDialogue) {
  struct Case {
    const char* key;
    std::string script;
  };
  const Case cases[] = {
      {"a letter, which would start an entry", "<wait 85>x<Down>"},
      {"Esc", "<wait 85><Esc><Down>"},
      {"the help key", "<wait 85><F4><Down>"},
      {"a menu command", "<wait 85><Alt-E><Down>"},
  };
  for (const Case& k : cases) {
    SaverSession s;
    help_openings = 0;
    s.state.traps.help_viewer = count_help;
    s.run(k.script);
    EXPECT_GT(s.machine.canvas().version(), 0u) << k.key;
    EXPECT_FALSE(s.machine.canvas().active()) << k.key;
    EXPECT_EQ(s.state.cursor_row, 2) << k.key << ": the next key moved the cursor";
    EXPECT_EQ(s.state.working.at(1, 1).formula, ">Text<") << k.key;
    EXPECT_EQ(s.state.working.at(1, 1).display, std::string(11, ' ')) << k.key;
    EXPECT_EQ(help_openings, 0) << k.key;
    EXPECT_FALSE(s.ended) << k.key;
    EXPECT_EQ(s.machine.beeps(), 0) << k.key;
  }
}

TEST(ScreenSaver, MouseReportsDoNotEndItAndGoNowhere) {
  SaverSession s;
  s.run("<wait 82><click 30,10><wait 1>x<Down>");
  EXPECT_EQ(s.state.cursor_row, 2);
  EXPECT_EQ(s.state.cursor_column, 1);
  EXPECT_EQ(s.state.working.at(1, 1).formula, ">Text<");
  EXPECT_EQ(s.state.idle_start, static_cast<long>(s.start) + 83) << "the saver ended on the key, 83 seconds on";
}

TEST(ScreenSaver, AKeyEndsItWithinTheStepAndTheIdleTimeStartsAnew) {
  SaverSession s;
  s.run(wait_for(kSaverStart + 10) + "x");
  EXPECT_LE(s.since_start(), 80.4);
  EXPECT_EQ(s.state.idle_start, static_cast<long>(s.start) + 80);
  EXPECT_FALSE(s.machine.video().cursor.visible);
}

TEST(ScreenSaver, GivesTheTextScreenBackByteForByte) {
  SaverSession s;
  s.run("Umsatz<Enter><Down>12,5<Enter>");
  const Video before = s.machine.video();
  const std::string rows = before.save_rows(1, 25);
  s.run("<wait 100>x");  // with a wipe
  EXPECT_GT(s.machine.canvas().version(), 0u);
  EXPECT_EQ(s.machine.video().save_rows(1, 25), rows);
  EXPECT_EQ(s.machine.video(), before);
}

TEST(ScreenSaver, AnOpenDialogueLooksAsBeforeAndGoesOn) {
  SaverSession s;
  s.run("Ums<snap><wait 85>x<snap>atz<Enter>");
  ASSERT_EQ(s.machine.snapshots().size(), 2u);
  const Video& before = s.machine.snapshots()[0];
  const Video& after = s.machine.snapshots()[1];
  EXPECT_EQ(after.save_rows(1, 25), before.save_rows(1, 25));
  EXPECT_EQ(cp437_to_utf8(after.text(25, 1, 10)), "Text: Ums_");
  EXPECT_EQ(after.cursor.row, before.cursor.row);
  EXPECT_EQ(after.cursor.col, before.cursor.col);
  EXPECT_EQ(s.state.working.at(1, 1).display, "Umsatz     ");
}

TEST(ScreenSaver, ItStartsAgainOnlyWhenTheDelayHasPassedAnew) {
  // The key at 85 seconds: ticks at 140 (idle 55) and 160 (idle 75).
  auto changes = [](const std::string& script) {
    SaverSession s;
    s.run(script);
    return s.machine.canvas().version();
  };
  const uint64_t once = changes("<wait 85>x");
  EXPECT_EQ(changes("<wait 85>x" + wait_for(7490)), once);
  EXPECT_GT(changes("<wait 85>x" + wait_for(7510)), once);
}

TEST(ScreenSaver, TheAdapterChoosesTheGraphicsMode) {
  struct Case {
    const char* adapter;
    BiosFacts bios;
    GraphicsMode mode;
  };
  const Case cases[] = {
      {"VGA", BiosFacts::vga(), GraphicsMode::cga4},
      {"CGA", {0x3D4, 8, 0}, GraphicsMode::cga4},
      {"EGA", {0x3D4, 14, 249}, GraphicsMode::cga4},
      {"Hercules", BiosFacts::hercules(), GraphicsMode::hercules},
      {"EGA on a monochrome display", {0x3B4, 14, 0x0B}, GraphicsMode::ega_mono},
  };
  for (const Case& k : cases) {
    SaverSession s(k.bios);
    s.run(wait_for(kSaverStart + 150));
    EXPECT_EQ(s.machine.canvas().mode(), k.mode) << k.adapter;
    EXPECT_FALSE(one_colour(s.machine.canvas())) << k.adapter << ": figures show";
  }
}

TEST(ScreenSaver, WithoutItsModeItTakesAnotherAndWithoutAnyTheScreenGoesDark) {
  {
    SaverSession s;
    s.machine.canvas().set_available(GraphicsMode::cga4, false);
    s.run(wait_for(kSaverStart + 10));
    EXPECT_EQ(s.machine.canvas().mode(), GraphicsMode::ega16);
  }
  {
    SaverSession s;
    for (GraphicsMode m : {GraphicsMode::ega16, GraphicsMode::ega_mono, GraphicsMode::hercules, GraphicsMode::cga4})
      s.machine.canvas().set_available(m, false);
    const Video before = s.machine.video();
    s.run("<wait 85><snap>x<Down>");
    ASSERT_EQ(s.machine.snapshots().size(), 1u);
    const Video& dark = s.machine.snapshots()[0];
    int lit = 0;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) lit += dark.at(r, c).ch != ' ' || dark.at(r, c).attr != 0;
    EXPECT_EQ(lit, 0);
    EXPECT_EQ(s.machine.canvas().version(), 0u);
    EXPECT_EQ(s.state.cursor_row, 2) << "the key was consumed";
    EXPECT_EQ(s.machine.video().save_rows(1, 1), before.save_rows(1, 1));
  }
}

TEST(ScreenSaver, ThePictureFollowsTheSeedAndTheClockGivesTheSeed) {
  // Started by the trap at different times: different pictures.
  SaverSession early;
  early.run(wait_for(kSaverStart + 100));
  SaverSession late;
  late.run("<wait 30><Up>" + wait_for(7000 + 100));
  EXPECT_NE(picture(early.machine.canvas()), picture(late.machine.canvas()));

  // With a chosen seed the clock does not matter.
  auto seeded = [](double wait_first) {
    SaverSession s;
    s.machine.sleep(wait_first);
    s.call("<wait 2>", [](State& st) { screen_saver_with_seed(st, 4711); });
    return picture(s.machine.canvas());
  };
  EXPECT_EQ(seeded(0), seeded(12.5));
}

}  // namespace
