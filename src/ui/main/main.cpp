// ZELLWERK on the terminal it was started in.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/app/command_line.h"
#include "ui/app/program.h"
#include "ui/app/rescue.h"
#include "platform/cp437.h"
#include "platform/write_failure.h"
#include "platform/posix/terminal_machine.h"
#include "platform/posix/terminfo/terminfo.h"

int main(int argc, char** argv) {
  std::string command_tail;
  for (int i = 1; i < argc; ++i) command_tail += std::string(i > 1 ? " " : "") + argv[i];
  // --help and --version answer without a terminal.
  if (auto answer = unix_option_answer(command_tail)) {
    std::fputs(answer->c_str(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "zellwerk: cannot write to standard output: %s\n", write_failure_cause(errno).c_str());
    return 1;
  }
  // A worksheet path makes its directory the working one of the run. What
  // is wrong with the line is said here too, where it stays in the shell.
  CommandLine command = parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
  std::filesystem::path directory = std::filesystem::current_path();
  if (!command.directory.empty()) {
    std::error_code ec;
    directory = std::filesystem::canonical(command.directory, ec);
    if (ec || !std::filesystem::is_directory(directory, ec)) {
      std::fprintf(stderr, "zellwerk: %s: kein solches Verzeichnis\n", command.directory.c_str());
      return kStatusWrongSwitch;
    }
  }
  if (std::string reason = refused_name_reason(command.worksheet); !reason.empty())
    std::fprintf(stderr, "zellwerk: %s\n", cp437_to_utf8(reason).c_str());
  int status = 0;
  try {
    TerminalMachine machine(directory, read_terminfo(std::getenv("TERM")));
    State state(machine);
    // A hang-up or termination must not cost the user unsaved changes. The
    // report is printed once the terminal is restored, so that it stays in
    // the shell.
    machine.set_end_hook(
        [](void* context, int) { return rescue_report(write_rescue_files(*static_cast<State*>(context))); },
        &state);
    status = run_program(state, command);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zellwerk: %s\n", e.what());
    return 2;
  }
  // The machine is gone and the terminal restored: what is said now stays.
  std::fputs(parting_message(status).c_str(), stderr);
  return status;
}
