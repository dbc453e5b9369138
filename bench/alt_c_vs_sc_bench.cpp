// Alt+C on the worst-case sheet (worst_case_sheet.h) or the chain
// (chain_sheet.h) against the recalculation sc (Debian package sc) does of
// the equivalent sheet, each figure measured the same way on both sides:
//
// - the pass only, no screen: the program's recalculation pass (the engine
//   function Alt+C runs), the mean of many passes one after the other, each
//   from what the one before left; sc in batch mode (-q) with its commands
//   on standard input, (time with N "recalc" commands - time without) / N,
//   so that loading the sheet does not count;
// - key to screen settled: both built programs under a pty of 80 x 25, the
//   recalculation key (Alt+C, sc's "@") sent together with a cursor move,
//   timed to the last byte of the screen that answers both, less the same
//   cursor move alone: the key's work, its drawing and its terminal output;
//   and the processor time the program took for it (its own account in
//   /proc/PID/schedstat), which the load of other processes hardly moves.
//
// "set iterations=1" keeps sc to one pass per recalculation, as Alt+C does
// one. The headless program's Alt+C through the dialogue (no terminal) is
// printed beside them. Medians of interleaved runs, so that both meet the
// same load of the machine. Without sc only the program's figures are printed.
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
#include "engine/formula/kept_formulas.h"
#include "engine/formula/recalculate.h"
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
  int passes;  // per run, for the figures of the pass alone
};

BenchSheet worst_case_sheet() {
  return {"Alt+C on " + digits(kLastRow) + " x " + digits(worst_case::kColumns) + " cells, each a " + digits(kLastRow) +
              "-row range plus " + digits(worst_case::kReferences) + " references",
          worst_case::lay_out, worst_case::sc_sheet, kLastRow, worst_case::kColumns, 100};
}

BenchSheet chain_sheet() {
  chain::Place last = chain::place(chain::kLength - 1);
  return {"Alt+C on a chain of " + digits(chain::kLength) + " cells, each the one before times 1.0001 plus 0.37",
          chain::lay_out, chain::sc_sheet, last.row, last.column, 3000};
}

constexpr int kAltCPerRun = 20;
constexpr int kQuietMs = 50;  // an answer ends when nothing more comes for this long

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
      : program_(std::move(program)), sheet_(dir / "worst.sc"), load_(dir / "load.cmd"), recalcs_(dir / "recalc.cmd"),
        passes_(sheet.passes) {
    std::ofstream(sheet_, std::ios::binary) << "set iterations=1\n" << sheet.sc_sheet();
    std::string recalcs;
    for (int i = 0; i < passes_; ++i) recalcs += "recalc\n";
    std::ofstream(load_, std::ios::binary) << "";
    std::ofstream(recalcs_, std::ios::binary) << recalcs;
  }
  const fs::path& program() const { return program_; }
  const fs::path& sheet() const { return sheet_; }
  // One run of each; false when sc failed.
  bool measure() {
    bool ok = true;
    loads_.push_back(milliseconds_of([&] { ok = run_sc(program_, sheet_, load_); }));
    loads_and_recalcs_.push_back(milliseconds_of([&] { ok = ok && run_sc(program_, sheet_, recalcs_); }));
    return ok;
  }
  double recalculation() const { return (median(loads_and_recalcs_) - median(loads_)) / passes_; }

 private:
  fs::path program_, sheet_, load_, recalcs_;
  int passes_;
  std::vector<double> loads_, loads_and_recalcs_;
};

struct QuietReporter : RecalcReporter {
  void root_of_negative(double, int, int) override {}
  void progress_dot() override {}
  void overflow(int, int) override {}
  void error_mark(int, int) override {}
};

// The program's pass alone, again and again on the same cells, keeping the
// formulas it read from pass to pass as Alt+C does.
class EnginePass {
 public:
  explicit EnginePass(const BenchSheet& sheet) : passes_(sheet.passes) { sheet.lay_out(cells_); }
  double mean_ms() {
    QuietReporter quiet;
    return milliseconds_of([&] {
             for (int i = 0; i < passes_; ++i) recalculate_cells(cells_, quiet, &kept_);
           }) /
           passes_;
  }

 private:
  CellSet cells_;
  KeptFormulas kept_;
  int passes_;
};

// The built program beside the build's bench directory, or ZELLWERK_PROGRAM.
std::optional<fs::path> built_program() {
  if (const char* given = std::getenv("ZELLWERK_PROGRAM")) return fs::path(given);
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zellwerk";
  if (!ec && fs::exists(beside)) return beside;
  return std::nullopt;
}

void write_sheet_file(const fs::path& dir, const BenchSheet& sheet) {
  CellSet set;
  sheet.lay_out(set);
  NoProgress none;
  std::ofstream(dir / "WORST.CAL", std::ios::binary) << write_worksheet_file(set, none);
}

// A program under a pty, its recalculation key timed to the screen settled:
// the key sent with a cursor move, less the move alone. The moves go right
// and back left, so that the cursor stays in the first two cells.
class KeyToScreen {
 public:
  KeyToScreen(const fs::path& program, const fs::path& dir, const std::string& argument, std::string key,
              std::string right, std::string left)
      : pty_(program, dir, argument), key_(std::move(key)), right_(std::move(right)), left_(std::move(left)) {
    pty_.drain(1000);  // start-up, the sheet loaded and drawn
  }
  bool running() const { return pty_.running(); }
  void measure() {
    answer(key_ + right_, with_key_, with_key_cpu_);
    answer(left_, alone_, alone_cpu_);
    answer(right_, alone_, alone_cpu_);
    answer(key_ + left_, with_key_, with_key_cpu_);
  }
  double key_ms() const { return median(with_key_) - median(alone_); }
  double key_cpu_ms() const { return median(with_key_cpu_) - median(alone_cpu_); }
  size_t bytes() const { return bytes_; }  // of the last answer with the key

 private:
  void answer(const std::string& bytes, std::vector<double>& wall, std::vector<double>& cpu) {
    const double cpu_before = cpu_ms();
    PtyProgram::Answer a = pty_.key(bytes, kQuietMs);
    cpu.push_back(cpu_ms() - cpu_before);
    if (bytes.size() > right_.size()) bytes_ = a.bytes;
    wall.push_back(a.milliseconds);
  }
  // The time the program has run on a processor, from its first field.
  double cpu_ms() const {
    std::ifstream in("/proc/" + std::to_string(pty_.pid()) + "/schedstat");
    double nanoseconds = 0;
    in >> nanoseconds;
    return nanoseconds / 1e6;
  }
  PtyProgram pty_;
  std::string key_, right_, left_;
  std::vector<double> with_key_, alone_, with_key_cpu_, alone_cpu_;
  size_t bytes_ = 0;
};

std::string microseconds(double ms) { return format_fixed(ms * 1000.0, 1).value_or("?"); }

void print_pair(const char* what, const char* ours, double our_ms, const std::string& our_note, const char* theirs,
                std::optional<double> sc_ms) {
  std::printf("  %s:\n", what);
  std::printf("    %-48s %9s us%s\n", ours, microseconds(our_ms).c_str(), our_note.c_str());
  if (!sc_ms) return;
  std::printf("    %-48s %9s us\n", theirs, microseconds(*sc_ms).c_str());
  if (*sc_ms > 0)
    std::printf("    ZELLWERK takes %s times the time of sc (target: at most 1)\n",
                format_fixed(our_ms / *sc_ms, 2).value_or("?").c_str());
}

}  // namespace

// alt_c_vs_sc_bench [RUNS] [chain]: the worst case, or the chain.
int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const BenchSheet sheet = argc > 2 && std::string(argv[2]) == "chain" ? chain_sheet() : worst_case_sheet();
  fs::path work = fs::temp_directory_path() / ("zellwerk-alt-c-" + digits(static_cast<int>(::getpid())));
  fs::create_directories(work);

  Program program(work);
  program.load(sheet);
  EnginePass pass(sheet);
  std::optional<fs::path> sc_program = on_path("sc");
  std::optional<Sc> sc;
  if (sc_program) sc.emplace(*sc_program, work, sheet);
  std::optional<fs::path> built = built_program();
  write_sheet_file(work, sheet);
  std::optional<KeyToScreen> ours_on_screen, sc_on_screen;
  if (built) ours_on_screen.emplace(*built, work, "WORST", "\x1b" "c", "\x1b[C", "\x1b[D");
  if (sc) sc_on_screen.emplace(sc->program(), work, sc->sheet().string(), "@", "l", "h");

  std::vector<double> alt_c, passes;
  bool sc_ok = sc.has_value();
  for (int i = 0; i < runs && program.started(); ++i) {
    passes.push_back(pass.mean_ms());
    alt_c.push_back(program.alt_c(kAltCPerRun));
    if (ours_on_screen && ours_on_screen->running()) ours_on_screen->measure();
    if (sc_on_screen && sc_on_screen->running()) sc_on_screen->measure();
    if (sc_ok) sc_ok = sc->measure();
  }
  struct Screen {
    double ms;
    double cpu_ms;
    size_t bytes;
  };
  auto settled = [](std::optional<KeyToScreen>& k) -> std::optional<Screen> {
    if (!k || !k->running()) return std::nullopt;
    Screen s{k->key_ms(), k->key_cpu_ms(), k->bytes()};
    k.reset();  // the program ends
    return s;
  };
  std::optional<Screen> ours_settled = settled(ours_on_screen), sc_settled = settled(sc_on_screen);
  std::error_code ec;
  fs::remove_all(work, ec);

  std::printf("%s (medians of %d interleaved runs):\n", sheet.title.c_str(), runs);
  if (!program.computed()) {
    std::printf("  the program did not compute the sheet\n");
    return 1;
  }
  if (!sc_program) std::printf("  sc is missing (Debian package sc): only the program is measured\n");
  std::optional<double> sc_pass;
  if (sc_ok && sc->recalculation() > 0) sc_pass = sc->recalculation();
  else if (sc_program) std::printf("  sc gave no figure for its pass\n");
  print_pair("the pass only, no screen", "ZELLWERK recalculation pass (engine)", median(passes), "",
             "sc recalc in batch (-q), one pass", sc_pass);
  if (ours_settled) {
    std::string note = "  (" + std::to_string(ours_settled->bytes) + " bytes with the move)";
    std::optional<double> theirs;
    if (sc_settled) theirs = sc_settled->ms;
    print_pair("key to screen settled, pty 80 x 25 (key + cursor move, less the move alone)",
               "ZELLWERK Alt+C, the built program", ours_settled->ms, note, "sc @, interactive", theirs);
    std::optional<double> theirs_cpu;
    if (sc_settled) theirs_cpu = sc_settled->cpu_ms;
    print_pair("the same, processor time of the program", "ZELLWERK Alt+C, the built program", ours_settled->cpu_ms, "",
               "sc @, interactive", theirs_cpu);
  }
  std::printf("  ZELLWERK Alt+C headless through the dialogue, no terminal: %s us (%d beeps asked for)\n",
              microseconds(median(alt_c)).c_str(), program.beeps());
  return 0;
}
