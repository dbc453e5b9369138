// The help trap and the 20-second timer trap of the key reader.
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"
#include "ui/screen/key_reader.h"

namespace {

// The traps are plain functions that get only the State, so what they record has to lie outside
// the session.
std::vector<double> saver_starts;
std::vector<std::string> help_topics;

void record_saver(State& s) { saver_starts.push_back(s.machine.now()); }
void record_help(State& s) { help_topics.push_back(s.help_topic); }

struct TrapSession : Session {
  explicit TrapSession(int delay) {
    // The records outlive a test, so each session empties them before it arms its traps.
    saver_starts.clear();
    help_topics.clear();
    run("");
    state.settings.saver_delay = delay;
    state.traps.screen_saver = record_saver;
    state.traps.help_viewer = record_help;
    // The ticks and the idle time both begin here, with no wait before `start` is read, so ticks
    // fall at 20, 40, 60 and so on after it.
    start_timer(state);
    touch_idle(state);
    start = machine.now();
  }
  double start;
};

TEST(TimerTrap, ADelayOfOneStartsTheSaverAtTheFirstTickAfterSixtySeconds) {
  TrapSession s(1);
  s.run("<wait 85>");
  ASSERT_EQ(saver_starts.size(), 1u);
  // At tick 60 the idle time is 60, which is not yet past the limit; the next tick, at 80, starts
  // the saver.
  EXPECT_DOUBLE_EQ(saver_starts[0] - s.start, 80.0);
}

TEST(TimerTrap, AKeyStartsTheIdleTimeAgain) {
  TrapSession s(1);
  s.run("<wait 50><Down><wait 50><Down><wait 90>");
  ASSERT_EQ(saver_starts.size(), 1u);
  EXPECT_DOUBLE_EQ(saver_starts[0] - s.start, 180.0);  // last key at 100: ticks 160 (idle 60) and 180
}

TEST(TimerTrap, ADelayOfZeroNeverStartsTheSaver) {
  TrapSession s(0);
  s.run("<wait 3600>");
  EXPECT_TRUE(saver_starts.empty());
}

TEST(HelpTrap, TheHelpKeyOpensTheTopicOfThePlaceAndIsConsumed) {
  TrapSession s(0);
  Key help = s.state.settings.keys.help;
  s.run("<F4><Down>");
  ASSERT_EQ(help, Key::function(4));
  // The cursor's move to row 2 shows that reading went on with Down after the help key.
  EXPECT_EQ(help_topics, std::vector<std::string>{"#HAUPTMENUE#"});
  EXPECT_EQ(s.state.cursor_row, 2);
  // A modified sheet makes Alt+E ask before it ends the program, so the second F4 arrives inside
  // that question and Esc then leaves it.
  s.state.flags[0].modified = true;
  s.run("<Alt-E><F4><Esc>");
  EXPECT_EQ(help_topics.size(), 2u);
  EXPECT_FALSE(s.ended);
}

TEST(HelpTrap, DisarmedTheKeyPassesThrough) {
  TrapSession s(0);
  s.state.traps.help_armed = false;
  s.run("<F4>");
  EXPECT_TRUE(help_topics.empty());
}

}  // namespace
