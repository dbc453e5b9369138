#pragma once
// The machine a subcommand runs the program's procedures on: the scripted
// machine with nobody in front of it. The keys a command queues come first;
// after them every question is answered with Esc, so that a message box the
// engine shows on the way (a number that no longer fits) never waits.
#include <filesystem>

#include "platform/headless/headless_machine.h"
#include "platform/posix/shared_dirs.h"

class BatchMachine final : public HeadlessMachine {
 public:
  BatchMachine() : HeadlessMachine(std::filesystem::current_path()) {}

  std::optional<Event> poll(double timeout) override;
  // ZELLWERK.CFG where the program finds it.
  std::vector<std::filesystem::path> shared_dirs() const override { return user_shared_dirs(); }
};
