// The random-event soak and its self-tests.
//
//   ZELLWERK_SOAK_EVENTS  events of the soak (default 20000)
//   ZELLWERK_SOAK_SEED    its seed (default 1; "time" takes the clock)
//   ZELLWERK_SOAK_SESSION events of one program before a fresh one (10000)
//   ZELLWERK_SOAK_REPLAY  a key script that Soak.Replay runs with the checks,
//                         ZELLWERK_SOAK_MONO=1 on the monochrome adapter
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>

#include "event_stream.h"
#include "platform/cp437.h"
#include "platform/headless/key_script.h"
#include "soak_run.h"

// A sanitizer's finding ends the program that made it, so that the soak
// sees it as a failure and shrinks it.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace {

uint64_t env_number(const char* name, uint64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  if (std::string(value) == "time")
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  return std::strtoull(value, nullptr, 10);
}

void print_figures(const SoakOptions& o, const SoakResult& r) {
  const SoakFigures& f = r.figures;
  std::cout << "soak: seed " << o.seed << ", " << f.events << " events in " << std::fixed << std::setprecision(1)
            << f.seconds << " s (" << std::setprecision(0) << (f.seconds > 0 ? f.events / f.seconds : 0)
            << " events/s), " << f.sessions << " sessions (" << f.ends << " ended by the program), " << f.polls
            << " checks, " << f.rest_checks << " of them with the screen compared, " << f.beeps << " beeps, "
            << f.files_written << " files left written\n";
  std::cout << "soak: checks by mouse context:";
  for (const auto& [context, count] : f.contexts) std::cout << " \"" << context << "\" " << count << ";";
  std::cout << "\n";
}

TEST(Soak, RandomEventsBreakNoInvariant) {
  SoakOptions o;
  o.events = env_number("ZELLWERK_SOAK_EVENTS", 20000);
  o.seed = env_number("ZELLWERK_SOAK_SEED", 1);
  o.session_events = env_number("ZELLWERK_SOAK_SESSION", o.session_events);
  SoakResult r = run_soak(o);
  print_figures(o, r);
  EXPECT_EQ(r.failure.kind, Failure::Kind::none) << r.report;
  EXPECT_GE(r.figures.events, o.events);
}

TEST(Soak, Replay) {
  const char* script = std::getenv("ZELLWERK_SOAK_REPLAY");
  if (script == nullptr) GTEST_SKIP() << "ZELLWERK_SOAK_REPLAY holds no script";
  const char* mono = std::getenv("ZELLWERK_SOAK_MONO");
  Failure f = replay(split_script(script), mono != nullptr && std::string(mono) == "1");
  EXPECT_EQ(f.kind, Failure::Kind::none) << f.name << "\n" << f.detail;
}

// Scripts the soak has found and shrunk, each with what it broke when it
// was found. They stay here so that the fault does not come back.
struct Found {
  const char* script;
  bool mono;
  const char* broke;
};

const Found kFound[] = {
    // A click in the freeze question moves the cursor (and leaves the
    // previous position on the row above); freezing then makes that row a
    // frozen one, and the status update draws its cell in the cell colours.
    {"<F8><F5>zf<Enter><click 49,10>s", false, "one cell of a frozen row in the cell colours"},
    // Switching to a sheet with frozen rows leaves the previous position on
    // a window row that is frozen there: the status update draws row 15's
    // cell into frozen row 4.
    {"<Down><Down><Down><Down><Down><Down><F8><F5>zf<Enter>s<F8><click 69,16>1<Enter><PgDn><Ctrl-B><click 69,5>"
     "<click 65,12><Alt-U>",
     false, "row 15's cell shown in frozen row 4"},
    // F3 in the load field gives its key code, which the field shows again
    // after the refusal: byte 0 on the screen, by design.
    {"1<Enter><press 3,25><Esc><F3>", false, "nothing (byte 0 in the load field)"},
    // Cancelling the block transfer clears the editor's indicator in the bar
    // colours and returns without a status update, by design.
    {"<F8><click 59,25><Enter>", false, "nothing (bar-coloured blanks in the status line)"},
    // A help viewer opened over a message box: the key that closes the
    // viewer leaves the box open.
    {"<F8><PgDn>(1,1)/#0#<Enter><Alt-S>1<Enter><F5>zl<Enter>5<Enter><BS><F2><F4><Esc>", false,
     "nothing (a message box under the help viewer)"},
};

TEST(Soak, ScriptsFoundBreakNoInvariant) {
  for (const Found& found : kFound) {
    Failure f = replay(split_script(found.script), found.mono);
    EXPECT_EQ(f.kind, Failure::Kind::none) << found.script << "\n  broke: " << found.broke << "\n  " << f.name << "\n"
                                           << f.detail;
  }
}

TEST(SoakStream, EveryEventIsAKeyScriptAndTheScriptSplitsBack) {
  EventStream stream(7);
  std::vector<std::string> tokens;
  std::string script;
  for (int i = 0; i < 50000; ++i) {
    tokens.push_back(stream.next());
    script += tokens.back();
    ASSERT_NO_THROW(ASSERT_FALSE(parse_key_script(tokens.back()).empty())) << tokens.back();
  }
  EXPECT_EQ(split_script(script), tokens);
  // The seed alone decides the stream.
  EventStream again(7);
  for (const std::string& t : tokens) ASSERT_EQ(again.next(), t);
}

// Planted faults: a "broken invariant" the soak must find, name, and shrink
// to the few keys that make it.
std::optional<Broken> no_q_in_a_cell(const State& s) {
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kMaxUsedColumns; ++c)
      if (!s.working.at(r, c).display.empty() && s.working.at(r, c).display[0] == 'Q')
        return Broken{"planted: no cell begins with Q", "cell " + std::to_string(r) + "," + std::to_string(c)};
  return std::nullopt;
}

std::optional<Broken> crash_on_q(const State& s) {
  if (no_q_in_a_cell(s)) std::abort();
  return std::nullopt;
}

TEST(SoakSelfTest, APlantedFaultIsFoundAndShrunkToItsKeys) {
  set_extra_check(no_q_in_a_cell);
  SoakOptions o;
  o.events = 200000;
  o.shrink_seconds = 120;
  SoakResult r = run_soak(o);
  set_extra_check(nullptr);
  std::cout << r.report;  // what a failure looks like
  ASSERT_EQ(r.failure.kind, Failure::Kind::invariant) << r.report;
  EXPECT_EQ(r.failure.name, "planted: no cell begins with Q");
  // "Q" and the key that ends the entry.
  EXPECT_LE(r.script_events, 3u) << r.report;
  EXPECT_NE(r.report.find(r.script), std::string::npos);
  set_extra_check(no_q_in_a_cell);
  EXPECT_EQ(replay(split_script(r.script), r.mono).name, "planted: no cell begins with Q") << r.report;
  set_extra_check(nullptr);
}

TEST(SoakSelfTest, ACrashIsShrunkLikeABrokenInvariant) {
  set_extra_check(crash_on_q);
  SoakOptions o;
  o.events = 200000;
  o.shrink_seconds = 120;
  SoakResult r = run_soak(o);
  set_extra_check(nullptr);
  std::cout << r.report;
  ASSERT_EQ(r.failure.kind, Failure::Kind::crash) << r.report;
  EXPECT_LE(r.script_events, 3u) << r.report;
}

}  // namespace
