// Load, recalculate and print a full sheet as text: zellwerk-tool against
// the classic Unix spreadsheet sc (Debian package sc, run as sc -v -P%) on
// the same sheet, each as the process a script would start. Both results are
// compared cell by cell first, so that the two do the same work. Then
// folders of 100, 1,000 and 10,000 such sheets, alone and among 20,000 other
// files: recalculated and written back by one zellwerk-tool call, against sc
// started once for each sheet, and against the floor of reading them
// (cat) and of copying them (cp -r), all in one run, side by side.
//
// The tool is found beside the build's bench directory or in ZELLWERK_TOOL;
// sc on the PATH. Without sc only the tool's figure is printed. The runs of
// all figures are interleaved in random order, so that a busy machine slows
// them alike; beside the wall time each figure has the processor time its
// processes took (user and system), which the load of others hardly moves.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/worksheet_file.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 25;

std::string digits(int n) { return format_fixed(n, 0).value_or("?"); }

// What every cell of the sheet computes: its column's number of row 1.
int cell_result(int column) { return column % 10; }

// The formula of (r, c), r > 1, in both programs' words: column 1 divides
// the sum of the row above by its known total; even columns take the cell
// to the left plus the change above; odd columns average the column above.
struct Formulas {
  std::string zellwerk;
  std::string sc;
};

std::string sc_cell(int row, int column) {
  return std::string(1, static_cast<char>('A' + column - 1)) + digits(row - 1);
}

Formulas formulas(int r, int c) {
  const std::string row_above = digits(r - 1);
  if (c == 1) {
    int total = 0;
    for (int k = 1; k <= kColumns; ++k) total += cell_result(k);
    return {"(" + row_above + ",1+" + row_above + "," + digits(kColumns) + ")/#" + digits(total) + "#",
            "@sum(" + sc_cell(r - 1, 1) + ":" + sc_cell(r - 1, kColumns) + ")/" + digits(total)};
  }
  if (c % 2 == 0) {
    const std::string left = digits(c - 1);
    const std::string col = digits(c);
    return {"(" + digits(r) + "," + left + ")+(" + row_above + "," + col + ")-(" + row_above + "," + left + ")",
            sc_cell(r, c - 1) + "+" + sc_cell(r - 1, c) + "-" + sc_cell(r - 1, c - 1)};
  }
  const std::string col = digits(c);
  return {"(1," + col + "+" + row_above + "," + col + ")/#" + row_above + "#",
          "@sum(" + sc_cell(1, c) + ":" + sc_cell(r - 1, c) + ")/" + row_above};
}

// The sheet as the program saves it: typed numbers in row 1, formulas below
// that show dots until they are calculated, 25 columns of width 3.
std::string zellwerk_sheet() {
  CellSet set;
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {c <= kColumns ? 3 : 0, 0, 3 + 3 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      if (c > kColumns) {
        set.at(r, c) = {" ", kTextTag};
      } else if (r == 1) {
        set.at(r, c) = {format_number(digits(cell_result(c)), 0, 3, "").display, kValueTag};
      } else {
        set.at(r, c) = {" ..", formulas(r, c).zellwerk};
      }
    }
  NoProgress none;
  return write_worksheet_file(set, none);
}

std::string sc_sheet() {
  std::string out;
  for (int c = 1; c <= kColumns; ++c) out += "format " + std::string(1, static_cast<char>('A' + c - 1)) + " 3 0 0\n";
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kColumns; ++c)
      out += "let " + sc_cell(r, c) + " = " + (r == 1 ? digits(cell_result(c)) : formulas(r, c).sc) + "\n";
  return out;
}

// Runs the command in dir with its standard output going to out (or
// nowhere); true when it ended with status 0.
bool run(const std::vector<std::string>& command, const char* out = "/dev/null", const fs::path& dir = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string bytes_of(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<fs::path> zellwerk_tool() {
  if (const char* given = std::getenv("ZELLWERK_TOOL")) return fs::path(given);
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zellwerk-tool";
  if (!ec && fs::exists(beside)) return beside;
  return std::nullopt;
}

std::optional<fs::path> on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

// The printed rows: "  " and 25 cells of 3 characters.
std::map<std::string, std::string> tool_values(const std::string& printed) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  for (int r = 1; r <= kLastRow && start < printed.size(); ++r) {
    size_t end = printed.find("\r\n", start);
    std::string line = printed.substr(start, end - start);
    for (int c = 1; c <= kColumns && line.size() >= static_cast<size_t>(2 + 3 * c); ++c) {
      std::string cell = line.substr(static_cast<size_t>(2 + 3 * (c - 1)), 3);
      values[sc_cell(r, c)] = cell.substr(cell.find_first_not_of(' '));
    }
    start = end + 2;
  }
  return values;
}

// "let A0 = 1" for every cell.
std::map<std::string, std::string> sc_values(const std::string& piped) {
  std::map<std::string, std::string> values;
  size_t start = 0;
  while (start < piped.size()) {
    size_t end = piped.find('\n', start);
    if (end == std::string::npos) end = piped.size();
    std::string line = piped.substr(start, end - start);
    if (line.rfind("let ", 0) == 0) {
      size_t eq = line.find(" = ");
      if (eq != std::string::npos) values[line.substr(4, eq - 4)] = line.substr(eq + 3);
    }
    start = end + 1;
  }
  return values;
}

// The median of the repetitions when there are some, else the one run: a
// busy machine delays a short process more than a long one.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      auto cpu = run.counters.find("cpu_ms");
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && !from_median.count(name))) {
        milliseconds[name] = run.GetAdjustedRealTime();
        if (cpu != run.counters.end()) cpu_milliseconds[name] = cpu->second;
      }
      if (median) from_median.insert(name);
    }
  }
  std::map<std::string, double> milliseconds;
  std::map<std::string, double> cpu_milliseconds;  // of the commands' processes
  std::set<std::string> from_median;
};

// Each command once per iteration, in dir; before each iteration, untimed,
// prepare (when given) readies what the commands need.
double children_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void spawn_loop(benchmark::State& state, const std::vector<std::vector<std::string>>& commands, const fs::path& dir = {},
                const std::function<void()>& prepare = {}) {
  double cpu_ms = 0;
  struct Counted {
    benchmark::State& state;
    double& cpu_ms;
    ~Counted() {
      state.counters["cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
    }
  } counted{state, cpu_ms};
  for (auto _ : state) {
    const double cpu_before = children_cpu_ms();
    if (prepare) {
      state.PauseTiming();
      prepare();
      state.ResumeTiming();
    }
    for (const std::vector<std::string>& command : commands)
      if (!run(command, "/dev/null", dir)) {
        state.SkipWithError("the command failed");
        return;
      }
    cpu_ms += children_cpu_ms() - cpu_before;
  }
}

constexpr int kFolderSizes[] = {100, 1000, 10000};
constexpr int kCrowd = 20000;
// sc once per file is measured up to this many files.
constexpr int kMostScFiles = 1000;

// The same full sheet under many names, for both programs: M00001.CAL … and
// m00001.sc …
std::vector<std::string> folder_of_sheets(const fs::path& dir, int count, const std::string& extension,
                                          const std::string& sheet) {
  fs::create_directories(dir);
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    std::string number = digits(i);
    std::string name = (extension == ".CAL" ? "M" : "m") + std::string(5 - number.size(), '0') + number + extension;
    std::ofstream(dir / name, std::ios::binary) << sheet;
    files.push_back(name);
  }
  return files;
}

// Files of other kinds beside the sheets, as in a crowded download folder.
void crowd(const fs::path& dir) {
  for (int i = 1; i <= kCrowd; ++i) {
    std::string number = digits(i);
    std::ofstream(dir / ("anderes-" + std::string(5 - number.size(), '0') + number + ".txt")) << number << "\n";
  }
}

// One folder of sheets and the names of its figures.
struct Folder {
  int files;
  bool crowded;
  fs::path dir;
  std::vector<std::string> sheets;
  std::string label() const {
    return digits(files) + " files" + (crowded ? " among " + digits(kCrowd) + " others" : ", alone");
  }
  std::string tool() const { return "zellwerk-tool recalc, " + label(); }
  std::string cat() const { return "cat, " + label(); }
  std::string copy() const { return "cp -r, " + label(); }
  std::string sc() const { return "sc once each, " + label(); }
};

std::string shown(double ms, int decimals) { return format_fixed(ms, decimals).value_or("?"); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int arg_count = static_cast<int>(args.size());
  benchmark::Initialize(&arg_count, args.data());
  std::error_code ec;
  fs::path work = fs::temp_directory_path() / ("zellwerk-bench-" + digits(static_cast<int>(::getpid())));
  fs::create_directories(work);
  std::ofstream(work / "FULL.CAL", std::ios::binary) << zellwerk_sheet();
  std::ofstream(work / "full.sc", std::ios::binary) << sc_sheet();

  std::optional<fs::path> tool = zellwerk_tool();
  if (!tool) {
    std::printf("zellwerk-tool not found: build it, or name it in ZELLWERK_TOOL\n");
    fs::remove_all(work, ec);
    return 1;
  }
  const std::vector<std::string> tool_command = {tool->string(), "print", (work / "FULL.CAL").string(), "--recalc"};
  std::optional<fs::path> sc = on_path("sc");
  const std::vector<std::string> sc_command = {sc ? sc->string() : "sc", "-v", "-P%", (work / "full.sc").string()};

  // The same values from both, or the comparison means nothing.
  const std::string tool_out = (work / "tool.out").string();
  const std::string sc_out = (work / "sc.out").string();
  if (!run(tool_command, tool_out.c_str())) {
    std::printf("zellwerk-tool failed on the sheet\n");
    fs::remove_all(work, ec);
    return 1;
  }
  std::map<std::string, std::string> from_tool = tool_values(bytes_of(tool_out));
  std::string sc_missing;
  if (!sc) {
    sc_missing = "sc is missing (Debian package sc): only zellwerk-tool is measured";
  } else if (!run(sc_command, sc_out.c_str()) || sc_values(bytes_of(sc_out)) != from_tool ||
             from_tool.size() != static_cast<size_t>(kLastRow * kColumns)) {
    sc_missing = "sc did not compute the same " + digits(kLastRow * kColumns) + " values: not compared";
    sc.reset();
  }

  const std::string tool_name = "zellwerk-tool print FULL.CAL --recalc";
  const std::string sc_name = "sc -v -P% full.sc";
  auto measured = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
  };
  measured(benchmark::RegisterBenchmark(tool_name.c_str(), [&](benchmark::State& s) { spawn_loop(s, {tool_command}); }));
  if (sc)
    measured(benchmark::RegisterBenchmark(sc_name.c_str(), [&](benchmark::State& s) { spawn_loop(s, {sc_command}); }));

  // Folders: one tool call for all their sheets, each sheet written back;
  // sc once per sheet; cat and cp -r of the same sheets as the floor.
  const std::string full_sheet = zellwerk_sheet();
  std::vector<Folder> folders;
  const std::string cat_program = on_path("cat").value_or("/bin/cat").string();
  const std::string copy_program = on_path("cp").value_or("/bin/cp").string();
  for (bool crowded : {false, true})
    for (int files : kFolderSizes) {
      Folder f{files, crowded, work / ((crowded ? "crowded-" : "alone-") + digits(files)), {}};
      f.sheets = folder_of_sheets(f.dir, files, ".CAL", full_sheet);
      if (crowded) crowd(f.dir);
      folders.push_back(std::move(f));
    }
  auto few_times = [](benchmark::internal::Benchmark* b, int repetitions = 5) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true);
  };
  std::map<int, std::vector<std::vector<std::string>>> sc_calls;
  if (sc)
    for (int files : kFolderSizes) {
      if (files > kMostScFiles) continue;
      const fs::path dir = work / ("sc-" + digits(files));
      for (const std::string& file : folder_of_sheets(dir, files, ".sc", sc_sheet()))
        sc_calls[files].push_back({sc->string(), "-v", "-P%", (dir / file).string()});
    }
  for (const Folder& f : folders) {
    auto call = [&](std::vector<std::string> command) {
      command.insert(command.end(), f.sheets.begin(), f.sheets.end());
      return std::vector<std::vector<std::string>>{command};
    };
    few_times(benchmark::RegisterBenchmark(f.tool().c_str(), [&f, recalc = call({tool->string(), "recalc"})](
                                                                 benchmark::State& s) { spawn_loop(s, recalc, f.dir); }));
    few_times(benchmark::RegisterBenchmark(f.cat().c_str(), [&f, cat = call({cat_program})](benchmark::State& s) {
      spawn_loop(s, cat, f.dir);
    }));
    // Into a fresh folder each time, made beside the sheets' folder.
    const fs::path target = work / ("copy-" + f.dir.filename().string());
    few_times(benchmark::RegisterBenchmark(
        f.copy().c_str(), [&f, target, copy = call({copy_program, "-r", "--target-directory=" + target.string()})](
                              benchmark::State& s) {
          spawn_loop(s, copy, f.dir, [&] {
            std::error_code ignored;
            fs::remove_all(target, ignored);
            fs::create_directories(target);
          });
        }));
    if (!f.crowded && sc_calls.count(f.files))
      few_times(benchmark::RegisterBenchmark(f.sc().c_str(), [&sc_calls, files = f.files](benchmark::State& s) {
                  spawn_loop(s, sc_calls[files]);
                }),
                f.files >= kMostScFiles ? 1 : 3);
  }
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  fs::remove_all(work, ec);

  std::printf("\nLoad, recalculate and print %d x %d cells (formulas over earlier cells and ranges), median run:\n",
              kLastRow, kColumns);
  // Nothing measured: 0.
  auto figure = [&](const std::string& name) {
    auto it = collector.milliseconds.find(name);
    return it == collector.milliseconds.end() ? 0.0 : it->second;
  };
  const double tool_ms = figure(tool_name);
  const double sc_ms = sc ? figure(sc_name) : 0.0;
  std::printf("  %-40s %8s ms\n", tool_name.c_str(), tool_ms > 0 ? shown(tool_ms, 2).c_str() : "-");
  if (sc_ms > 0) {
    std::printf("  %-40s %8s ms\n", sc_name.c_str(), shown(sc_ms, 2).c_str());
    if (tool_ms > 0)
      std::printf("  zellwerk-tool is %s times as fast as sc (target: at least 3)\n", shown(sc_ms / tool_ms, 1).c_str());
  } else {
    std::printf("  %s\n", sc_missing.empty() ? "sc: no figure" : sc_missing.c_str());
  }

  std::printf("\nRecalculate folders of such sheets and write them back, one call, median of 5 interleaved runs, ms\n");
  std::printf("(sc: each sheet by itself, no file written; cat: the sheets read; cp -r: copied, not synced;\n");
  std::printf(" CPU: user and system time of the tool's process)\n");
  std::printf("  %-34s %12s %9s %12s %10s %10s\n", "", "zellwerk-tool", "CPU", "sc", "cat", "cp -r");
  auto cpu_figure = [&](const std::string& name) {
    auto it = collector.cpu_milliseconds.find(name);
    return it == collector.cpu_milliseconds.end() ? 0.0 : it->second;
  };
  auto cell = [](double ms) { return ms > 0 ? shown(ms, 1) : std::string("-"); };
  std::map<std::pair<int, bool>, double> tool_at, tool_cpu_at;
  double sc_at_most = 0, sc_cpu_at_most = 0;
  for (const Folder& f : folders) {
    tool_at[{f.files, f.crowded}] = figure(f.tool());
    tool_cpu_at[{f.files, f.crowded}] = cpu_figure(f.tool());
    const double sc_folder = f.crowded ? 0 : figure(f.sc());
    if (f.files == kMostScFiles && !f.crowded) {
      sc_at_most = sc_folder;
      sc_cpu_at_most = cpu_figure(f.sc());
    }
    std::printf("  %-34s %12s %9s %12s %10s %10s\n", f.label().c_str(), cell(figure(f.tool())).c_str(),
                cell(cpu_figure(f.tool())).c_str(), cell(sc_folder).c_str(), cell(figure(f.cat())).c_str(),
                cell(figure(f.copy())).c_str());
  }
  auto ratio = [](double a, double b) { return a > 0 && b > 0 ? shown(a / b, 2) : std::string("-"); };
  auto ratios = [&](const std::map<std::pair<int, bool>, double>& wall, const std::map<std::pair<int, bool>, double>& cpu,
                    std::pair<int, bool> a, std::pair<int, bool> b) {
    return ratio(wall.at(a), wall.at(b)) + " (CPU " + ratio(cpu.at(a), cpu.at(b)) + ")";
  };
  std::printf("  100 files among %d others / alone: %s (target: at most 1.3)\n", kCrowd,
              ratios(tool_at, tool_cpu_at, {100, true}, {100, false}).c_str());
  std::printf("  10,000 files / 1,000 files, alone: %s (target: at most 12)\n",
              ratios(tool_at, tool_cpu_at, {10000, false}, {1000, false}).c_str());
  std::printf("  10,000 files / 1,000 files, among others: %s\n",
              ratios(tool_at, tool_cpu_at, {10000, true}, {1000, true}).c_str());
  std::printf("  sc once per file / one zellwerk-tool call, 1,000 files: %s (CPU %s) (target: at least 20)\n",
              ratio(sc_at_most, tool_at[{1000, false}]).c_str(), ratio(sc_cpu_at_most, tool_cpu_at[{1000, false}]).c_str());
  if (tool_at[{1000, false}] > 0)
    std::printf("  zellwerk-tool: %s files per second over 1,000 files (%u cores)\n",
                shown(1000 / (tool_at[{1000, false}] / 1000.0), 0).c_str(), std::thread::hardware_concurrency());
  return 0;
}
