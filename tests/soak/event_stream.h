#pragma once
// A seeded stream of events for the soak, each one written as a key-script
// token ("7", "<Enter>", "<Alt-C>", "<click 30,22>", "<wait 400>"), so that
// any piece of the stream is a key script as it stands. The stream depends
// on its seed alone, never on what the program does, so that a seed and a
// count say everything about a run. Now and then the stream plays a phrase,
// a few keys that lead where chance rarely goes: a row operation by its code,
// a formula, a load of the sheet that lies beside the program.
#include <cstdint>
#include <deque>
#include <string>

class EventStream {
 public:
  explicit EventStream(uint64_t seed) : state_(seed) {}

  std::string next();

 private:
  uint64_t random();
  // 0 to n - 1.
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(random() % n); }
  std::string mouse_token();

  uint64_t state_;
  std::deque<std::string> pending_;  // the rest of a phrase
};

// A seed for part n of a run from the run's seed.
uint64_t mix_seed(uint64_t seed, uint64_t n);
