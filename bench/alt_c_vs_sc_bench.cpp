// Alt+C on the worst-case sheet (worst_case_sheet.h) or the chain (chain_sheet.h): the program's
// calculate command, typed into the main menu of the real program on the
// headless machine (the dialogue with its dots, the sheet drawn, every
// overflow beep counted), against the recalculation sc (Debian package sc)
// does of the equivalent sheet.
//
// sc runs in batch mode (-q) with its commands on standard input; its time
// for one recalculation is (time with N "recalc" commands - time without)
// / N, medians of several runs, so that loading the sheet does not count.
// The program's time is that of 20 Alt+C one after the other, / 20; the
// built program (beside the bench directory, or ZELLWERK_PROGRAM) is also
// timed under a pty from the key to the last byte it writes in answer, one
// Alt+C at a time, which includes its terminal output and its bells.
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
#include <utility>
#include <string>
#include <vector>

#include "ui/app/program.h"
#include "engine/files/worksheet_file.h"
#include "platform/headless/headless_machine.h"
#include "platform/number_text.h"
#include "pty_program.h"
#include "ui/state/state.h"
#include "chain_sheet.h"
#include "worst_case_sheet.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using worst_case::digits;

// A sheet both programs compute: how to lay it out, sc's words for it, and
// a cell that shows whether the program computed it.
struct BenchSheet {
  std::string title;
  void (*lay_out)(CellSet&);
  std::string (*sc_sheet)();
  int last_row, last_column;
};

BenchSheet worst_case_sheet() {
  return {"Alt+C on " + digits(kLastRow) + " x " + digits(worst_case::kColumns) + " cells, each a " + digits(kLastRow) +
              "-row range plus " + digits(worst_case::kReferences) + " references",
          worst_case::lay_out, worst_case::sc_sheet, kLastRow, worst_case::kColumns};
}

BenchSheet chain_sheet() {
  chain::Place last = chain::place(chain::kLength - 1);
  return {"Alt+C on a chain of " + digits(chain::kLength) + " cells, each the one before times 1.0001 plus 0.37",
          chain::lay_out, chain::sc_sheet, last.row, last.column};
}

constexpr int kRecalcsPerScRun = 300;
constexpr int kAltCPerRun = 20;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double milliseconds_of(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The program started as a user starts it, on the headless machine, with
// the sheet; then Alt+C typed into its main menu, again and again, as sc
// is told to recalculate again and again: each pass computes every cell anew
// from what the one before left.
class Program {
 public:
  explicit Program(const fs::path& dir) : machine_(dir), state_(machine_) {
    std::ifstream in(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", std::ios::binary);
    std::ofstream(dir / "ZELLWERK.CFG", std::ios::binary) << in.rdbuf();
    machine_.queue(" ");  // the title banner's key
    int status = 0;
    try {
      started_ = start_up(state_, "", status);
    } catch (const ScriptEnd&) {
      started_ = true;
    }
  }
  bool started() const { return started_; }

  // Into the sheet the program set up at its start.
  void load(const BenchSheet& sheet) {
    sheet.lay_out(state_.working);
    last_ = {sheet.last_row, sheet.last_column};
  }
  // The mean time of the Alt+C typed one after the other.
  double alt_c(int times) {
    int beeps = machine_.beeps();
    double ms = milliseconds_of([&] {
      for (int i = 0; i < times; ++i) {
        machine_.queue("<Alt-C>");
        try {
          main_loop(state_);
        } catch (const ScriptEnd&) {
        }
      }
    });
    beeps_ = (machine_.beeps() - beeps) / times;
    return ms / times;
  }
  int beeps() const { return beeps_; }  // per Alt+C
  bool computed() {
    return state_.current_flags().calculated && state_.working.at(last_.first, last_.second).display.back() != '.';
  }

 private:
  HeadlessMachine machine_;
  State state_;
  bool started_ = false;
  int beeps_ = 0;
  std::pair<int, int> last_{kLastRow, kLastColumn};
};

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

// sc loading the sheet, and loading it and recalculating it many times.
class Sc {
 public:
  Sc(fs::path program, const fs::path& dir, const BenchSheet& sheet)
      : program_(std::move(program)), sheet_(dir / "worst.sc"), load_(dir / "load.cmd"), recalcs_(dir / "recalc.cmd") {
    std::ofstream(sheet_, std::ios::binary) << sheet.sc_sheet();
    std::string load = "set iterations=1\n";
    std::string recalcs = load;
    for (int i = 0; i < kRecalcsPerScRun; ++i) recalcs += "recalc\n";
    std::ofstream(load_, std::ios::binary) << load;
    std::ofstream(recalcs_, std::ios::binary) << recalcs;
  }
  // One run of each; false when sc failed.
  bool measure() {
    bool ok = true;
    loads_.push_back(milliseconds_of([&] { ok = run_sc(program_, sheet_, load_); }));
    loads_and_recalcs_.push_back(milliseconds_of([&] { ok = ok && run_sc(program_, sheet_, recalcs_); }));
    return ok;
  }
  double recalculation() const { return (median(loads_and_recalcs_) - median(loads_)) / kRecalcsPerScRun; }

 private:
  fs::path program_, sheet_, load_, recalcs_;
  std::vector<double> loads_, loads_and_recalcs_;
};

// The built program beside the build's bench directory, or ZELLWERK_PROGRAM.
std::optional<fs::path> built_program() {
  if (const char* given = std::getenv("ZELLWERK_PROGRAM")) return fs::path(given);
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zellwerk";
  if (!ec && fs::exists(beside)) return beside;
  return std::nullopt;
}

// The program under a pty with the sheet loaded from WORST.CAL: the time
// from Alt+C to the last byte of the screen it writes, and those bytes.
struct PtyFigures {
  std::vector<double> milliseconds;
  size_t bytes = 0;  // of the last Alt+C
};

void write_sheet_file(const fs::path& dir, const BenchSheet& sheet) {
  CellSet set;
  sheet.lay_out(set);
  NoProgress none;
  std::ofstream(dir / "WORST.CAL", std::ios::binary) << write_worksheet_file(set, none);
}

std::string shown(double ms) { return format_fixed(ms, 2).value_or("?"); }

}  // namespace

// alt_c_vs_sc_bench [RUNS] [chain]: the worst case, or the chain.
int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const BenchSheet sheet = argc > 2 && std::string(argv[2]) == "chain" ? chain_sheet() : worst_case_sheet();
  fs::path work = fs::temp_directory_path() / ("zellwerk-alt-c-" + digits(static_cast<int>(::getpid())));
  fs::create_directories(work);

  // The two side by side, run after run, so that both meet the same load of
  // the machine.
  Program program(work);
  std::optional<fs::path> sc_program = on_path("sc");
  std::optional<Sc> sc;
  if (sc_program) sc.emplace(*sc_program, work, sheet);
  program.load(sheet);
  std::optional<fs::path> built = built_program();
  write_sheet_file(work, sheet);
  std::optional<PtyProgram> pty;
  if (built) {
    pty.emplace(*built, work, "WORST");
    pty->drain(1000);  // start-up, the sheet loaded and drawn
  }
  PtyFigures under_pty;
  std::vector<double> alt_c;
  bool sc_ok = sc.has_value();
  for (int i = 0; i < runs && program.started(); ++i) {
    alt_c.push_back(program.alt_c(kAltCPerRun));
    if (pty && pty->running()) {
      PtyProgram::Answer a = pty->key("\x1b" "c", 200);
      under_pty.milliseconds.push_back(a.milliseconds);
      under_pty.bytes = a.bytes;
    }
    if (sc_ok) sc_ok = sc->measure();
  }
  pty.reset();
  std::error_code ec;
  fs::remove_all(work, ec);

  std::printf("%s (median of %d runs):\n", sheet.title.c_str(), runs);
  if (!program.computed()) {
    std::printf("  the program did not compute the sheet\n");
    return 1;
  }
  const double zellwerk_ms = median(alt_c);
  std::printf("  %-52s %8s ms  (%d beeps asked for)\n", "ZELLWERK Alt+C, headless, through the dialogue",
              shown(zellwerk_ms).c_str(), program.beeps());
  if (!under_pty.milliseconds.empty())
    std::printf("  %-52s %8s ms  (%zu bytes written)\n", "ZELLWERK Alt+C, the built program under a pty",
                shown(median(under_pty.milliseconds)).c_str(), under_pty.bytes);
  const double sc_ms = sc_ok ? sc->recalculation() : 0.0;
  if (!sc_program) {
    std::printf("  sc is missing (Debian package sc): only the program is measured\n");
  } else if (sc_ms <= 0) {
    std::printf("  sc gave no figure\n");
  } else {
    std::printf("  %-52s %8s ms\n", "sc recalc (what @ runs), batch, one pass", shown(sc_ms).c_str());
    std::printf("  ZELLWERK takes %s times the time of sc (target: at most 1)\n",
                format_fixed(zellwerk_ms / sc_ms, 2).value_or("?").c_str());
  }
  return 0;
}
