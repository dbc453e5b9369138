// The global error rule: a failure that a command leaves unhandled ends in
// a beep, and the program goes on with the next key.
#include <gtest/gtest.h>

#include <stdexcept>

#include "harness.h"

namespace {

TEST(GlobalErrorRule, AnUnhandledFailureBeepsAndTheProgramGoesOn) {
  Session s;
  s.run("");
  // The help key opens a viewer that fails.
  s.state.traps.help_viewer = [](State&) { throw std::runtime_error("the viewer failed"); };
  const int beeps = s.machine.beeps();
  EXPECT_FALSE(s.run("<F4>"));
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
  EXPECT_EQ(s.state.sheet_index(), 0);
  // The main menu reads the next key as before.
  EXPECT_FALSE(s.run("<Alt-U>"));
  EXPECT_EQ(s.state.sheet_index(), 1);
  EXPECT_EQ(s.machine.beeps(), beeps + 1);
}

}  // namespace
