#pragma once
// The soak: programs on the headless machine fed a seeded event stream one
// event at a time, with the invariants checked each time a program asks for
// its next event. A run is split into sessions; a session is a fresh program
// in a fresh directory and ends when the program ends (End, from the menu or
// by the mouse) or after a fixed number of events, and the run goes on with
// the next one. A broken invariant, an exception that leaves the program, a
// crash or a hang is shrunk to the shortest key script that still shows it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "invariants.h"
#include "platform/bios.h"

struct SoakOptions {
  uint64_t seed = 1;
  uint64_t events = 20000;
  size_t session_events = 10000;  // a fresh program after this many
  double shrink_seconds = 240;    // time for shrinking a failure
  double hang_seconds = 60;       // an event that takes longer is a hang
};

// What went wrong, in the terms the shrinker keeps to: the kind and, for an
// invariant, its name.
struct Failure {
  enum class Kind { none, invariant, exception, crash, hang };
  Kind kind = Kind::none;
  std::string name;    // the invariant, or the exception's text
  std::string detail;  // what was seen, with the screen
  bool same_as(const Failure& other) const {
    return kind == other.kind && (kind != Kind::invariant || name == other.name);
  }
};

struct SoakFigures {
  uint64_t events = 0;       // machine events delivered (a click is two)
  uint64_t polls = 0;        // invariant checks: one each time the program asked for an event
  uint64_t rest_checks = 0;  // of them, checks at rest with the screen compared
  uint64_t sessions = 0;
  uint64_t ends = 0;  // sessions the program ended itself
  uint64_t beeps = 0;
  uint64_t files_written = 0;  // files the program wrote and left (the sheet it began with not counted)
  double seconds = 0;
  std::map<std::string, uint64_t> contexts;  // polls per mouse context (its number) and help topic
};

struct SoakResult {
  SoakFigures figures;
  Failure failure;
  // Where the failure came, and the shortest script found that shows it.
  uint64_t session = 0;
  bool mono = false;
  std::string script;
  size_t script_events = 0;
  std::string report;  // everything a developer needs, seed and script included
};

// Sessions alternate between a colour and a monochrome adapter.
bool session_is_mono(uint64_t session);
BiosFacts session_bios(bool mono);

// The whole soak, run in a child process so that a crash or a sanitizer's
// abort is a failure like any other and can be shrunk.
SoakResult run_soak(const SoakOptions& options);

// One session fed a fixed script of tokens, in this process: the failure it
// shows, if any, with figures added to `figures` when given.
Failure replay(const std::vector<std::string>& tokens, bool mono, SoakFigures* figures = nullptr);

// The tokens of a key script ("7<Enter><click 3,4>" → "7", "<Enter>", "<click 3,4>").
std::vector<std::string> split_script(const std::string& script);

// Shrinks tokens to a shortest list whose replay, each in a child process,
// fails as `failure` does: first the shortest failing prefix, then chunks
// and single tokens left out while the failure stays.
std::vector<std::string> shrink(std::vector<std::string> tokens, bool mono, const Failure& failure, double seconds,
                                double hang_seconds);

// The extra check that self-tests of the soak plant (nullptr: none). It is
// called with the invariants and may break one of its own.
using ExtraCheck = std::optional<Broken> (*)(const State& s);
void set_extra_check(ExtraCheck check);
