// ZELLWERK on the terminal it was started in.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/rescue.h"
#include "platform/posix/terminal_machine.h"
#include "platform/posix/terminfo.h"

int main(int argc, char** argv) {
  std::string command_tail;
  for (int i = 1; i < argc; ++i) command_tail += std::string(i > 1 ? " " : "") + argv[i];
  try {
    TerminalMachine machine(std::filesystem::current_path(), read_terminfo(std::getenv("TERM")));
    State state(machine);
    // A hang-up or termination must not cost the user unsaved changes.
    machine.set_end_hook(
        [](void* context, int signal) {
          std::vector<std::string> names = write_rescue_files(*static_cast<State*>(context));
          // Ended by the user from a window too small to ask about saving.
          if (signal == 0)
            for (const std::string& name : names) std::fprintf(stderr, "zellwerk: gerettet in %s\n", name.c_str());
        },
        &state);
    return run_program(state, command_tail);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zellwerk: %s\n", e.what());
    return 2;
  }
}
