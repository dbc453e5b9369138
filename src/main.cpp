// ZELLWERK on the terminal it was started in.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/program.h"
#include "platform/posix/terminal_machine.h"

int main() {
  try {
    TerminalMachine machine(std::filesystem::current_path());
    State state(machine);
    return run_program(state);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zellwerk: %s\n", e.what());
    return 2;
  }
}
