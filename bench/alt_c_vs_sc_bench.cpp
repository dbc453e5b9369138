// Alt+C on the worst-case sheet (worst_case_sheet.h): the program's
// calculate command, typed into the main menu of the real program on the
// headless machine (the dialogue with its dots, the sheet drawn, every
// overflow beep counted), against the recalculation sc (Debian package sc)
// does of the equivalent sheet.
//
// sc runs in batch mode (-q) with its commands on standard input; its time
// for one recalculation is (time with N "recalc" commands - time without)
// / N, medians of several runs, so that loading the sheet does not count.
// "set iterations=1" keeps sc to one pass per recalculation, as Alt+C does
// one. Without sc only the program's figure is printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/headless/headless_machine.h"
#include "platform/number_text.h"
#include "sheet/state.h"
#include "worst_case_sheet.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using worst_case::digits;
using worst_case::kColumns;
using worst_case::kReferences;

constexpr int kRecalcsPerScRun = 300;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double milliseconds_of(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct AltC {
  double milliseconds = 0;
  int beeps = 0;      // per Alt+C
  bool computed = false;
};

// The program started as a user starts it, then Alt+C typed again and again
// on the same sheet.
AltC zellwerk_alt_c(const fs::path& dir, int runs) {
  {
    std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", std::ios::binary);
    std::ofstream(dir / "ZELLWERK.CFG", std::ios::binary) << in.rdbuf();
  }
  HeadlessMachine machine(dir);
  State state(machine);
  // Keys until the script runs out: the title banner's key, then Alt+C.
  auto type = [&](std::string_view keys) {
    machine.queue(keys);
    try {
      main_loop(state);
    } catch (const ScriptEnd&) {
    }
  };
  machine.queue(" ");
  int status = 0;
  try {
    if (!start_up(state, "", status)) return {};
  } catch (const ScriptEnd&) {
  }
  const CellSet sheet = worst_case::zellwerk_sheet();
  std::vector<double> times;
  AltC result;
  for (int i = 0; i < runs; ++i) {
    state.working = sheet;
    int beeps = machine.beeps();
    times.push_back(milliseconds_of([&] { type("<Alt-C>"); }));
    result.beeps = machine.beeps() - beeps;
  }
  result.milliseconds = median(times);
  result.computed = state.current_flags().calculated && state.working.at(kLastRow, kColumns).display.back() != '.';
  return result;
}

std::optional<fs::path> on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = std::min(dirs.find(':', start), dirs.size());
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// sc with its commands on standard input and nothing to show; true when it
// ended with status 0.
bool run_sc(const fs::path& sc, const fs::path& sheet, const fs::path& commands) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, commands.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string program = sc.string(), quit = "-q", file = sheet.string();
  char* argv[] = {program.data(), quit.data(), file.data(), nullptr};
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One recalculation of sc, in milliseconds; nothing when sc failed.
std::optional<double> sc_recalculation(const fs::path& sc, const fs::path& dir, int runs) {
  fs::path sheet = dir / "worst.sc";
  std::ofstream(sheet, std::ios::binary) << worst_case::sc_sheet();
  std::string load_only = "set iterations=1\n";
  std::string recalcs = load_only;
  for (int i = 0; i < kRecalcsPerScRun; ++i) recalcs += "recalc\n";
  std::ofstream(dir / "load.cmd", std::ios::binary) << load_only;
  std::ofstream(dir / "recalc.cmd", std::ios::binary) << recalcs;
  std::vector<double> loads, loads_and_recalcs;
  bool ok = true;
  for (int i = 0; i < runs && ok; ++i) {
    loads.push_back(milliseconds_of([&] { ok = ok && run_sc(sc, sheet, dir / "load.cmd"); }));
    loads_and_recalcs.push_back(milliseconds_of([&] { ok = ok && run_sc(sc, sheet, dir / "recalc.cmd"); }));
  }
  if (!ok) return std::nullopt;
  return (median(loads_and_recalcs) - median(loads)) / kRecalcsPerScRun;
}

std::string shown(double ms) { return format_fixed(ms, 2).value_or("?"); }

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  fs::path work = fs::temp_directory_path() / ("zellwerk-alt-c-" + digits(static_cast<int>(::getpid())));
  fs::create_directories(work);

  AltC zellwerk = zellwerk_alt_c(work, runs);
  std::optional<fs::path> sc = on_path("sc");
  std::optional<double> sc_ms = sc ? sc_recalculation(*sc, work, runs) : std::nullopt;
  std::error_code ec;
  fs::remove_all(work, ec);

  std::printf("Alt+C on %d x %d cells, each a %d-row range plus %d references (median of %d runs):\n", kLastRow,
              kColumns, kLastRow, kReferences, runs);
  if (!zellwerk.computed) {
    std::printf("  the program did not compute the sheet\n");
    return 1;
  }
  std::printf("  %-52s %8s ms  (%d beeps asked for)\n", "ZELLWERK Alt+C, headless, through the dialogue",
              shown(zellwerk.milliseconds).c_str(), zellwerk.beeps);
  if (!sc) {
    std::printf("  sc is missing (Debian package sc): only the program is measured\n");
  } else if (!sc_ms || *sc_ms <= 0) {
    std::printf("  sc gave no figure\n");
  } else {
    std::printf("  %-52s %8s ms\n", "sc recalc (what @ runs), batch, one pass", shown(*sc_ms).c_str());
    std::printf("  ZELLWERK takes %s times the time of sc (target: at most 1)\n",
                format_fixed(zellwerk.milliseconds / *sc_ms, 2).value_or("?").c_str());
  }
  return 0;
}
