// ZELLWERK on the terminal it was started in.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "ui/app/program.h"
#include "ui/app/rescue.h"
#include "platform/posix/terminal_machine.h"

int main(int argc, char** argv) {
  std::string command_tail;
  for (int i = 1; i < argc; ++i) command_tail += std::string(i > 1 ? " " : "") + argv[i];
  try {
    TerminalMachine machine(std::filesystem::current_path());
    State state(machine);
    // A hang-up or termination must not cost the user unsaved changes.
    // Called with the terminal restored: what it prints stays in the shell.
    machine.set_end_hook(
        [](void* context, int) {
          std::fputs(rescue_report(write_rescue_files(*static_cast<State*>(context))).c_str(), stderr);
        },
        &state);
    return run_program(state, command_tail);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zellwerk: %s\n", e.what());
    return 2;
  }
}
