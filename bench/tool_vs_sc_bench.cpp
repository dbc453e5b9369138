// Load, recalculate and print a full sheet as text: zellwerk-tool against
// the classic Unix spreadsheet sc (Debian package sc, run as sc -v -P%) on
// the same sheet, each as the process a script would start. Both results are
// compared cell by cell first, so that the two do the same work. Then a
// folder of such sheets: 200 recalculated by one zellwerk-tool call against
// sc started once for each, and the tool's files per second over 1000.
//
// The tool is found beside the build's bench directory or in ZELLWERK_TOOL;
// sc on the PATH. Without sc only the tool's figure is printed.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Runs the command with its standard output going to out (or nowhere);
// true when it ended with status 0.
bool run(const std::vector<std::string>& command, const char* out = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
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
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        milliseconds[name] = run.GetAdjustedRealTime();
        from_median.insert(name);
      } else if (run.run_type == Run::RT_Iteration && !from_median.count(name)) {
        milliseconds[name] = run.GetAdjustedRealTime();
      }
    }
  }
  std::map<std::string, double> milliseconds;
  std::set<std::string> from_median;
};

// Each command once per iteration.
void spawn_loop(benchmark::State& state, const std::vector<std::vector<std::string>>& commands) {
  for (auto _ : state)
    for (const std::vector<std::string>& command : commands)
      if (!run(command)) {
        state.SkipWithError("the command failed");
        return;
      }
}

constexpr int kFolderFiles = 200;
constexpr int kLargeFolderFiles = 1000;

// The same full sheet under many names, for both programs: M0001.CAL … and
// m0001.sc …
std::vector<std::string> folder_of_sheets(const fs::path& dir, int count, const std::string& extension,
                                          const std::string& sheet) {
  fs::create_directories(dir);
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    std::string number = digits(i);
    std::string name = (extension == ".CAL" ? "M" : "m") + std::string(4 - number.size(), '0') + number + extension;
    std::ofstream(dir / name, std::ios::binary) << sheet;
    files.push_back((dir / name).string());
  }
  return files;
}

std::string shown(double ms, int decimals) { return format_fixed(ms, decimals).value_or("?"); }

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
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

  // A folder: one tool call for all files, sc once per file.
  const std::vector<std::string> sheets = folder_of_sheets(work / "many", kLargeFolderFiles, ".CAL", zellwerk_sheet());
  auto recalc_call = [&](int count) {
    std::vector<std::string> command = {tool->string(), "recalc"};
    command.insert(command.end(), sheets.begin(), sheets.begin() + count);
    return command;
  };
  const std::vector<std::vector<std::string>> folder_tool = {recalc_call(kFolderFiles)};
  const std::vector<std::vector<std::string>> large_folder_tool = {recalc_call(kLargeFolderFiles)};
  std::vector<std::vector<std::string>> folder_sc;
  if (sc)
    for (const std::string& file : folder_of_sheets(work / "many_sc", kFolderFiles, ".sc", sc_sheet()))
      folder_sc.push_back({sc->string(), "-v", "-P%", file});
  const std::string folder_tool_name = "zellwerk-tool recalc " + digits(kFolderFiles) + " files, one call";
  const std::string folder_sc_name = "sc -v -P%, " + digits(kFolderFiles) + " files, one process each";
  const std::string large_folder_name = "zellwerk-tool recalc " + digits(kLargeFolderFiles) + " files, one call";
  auto few_times = [](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  };
  few_times(benchmark::RegisterBenchmark(folder_tool_name.c_str(),
                                         [&](benchmark::State& s) { spawn_loop(s, folder_tool); }));
  if (sc)
    few_times(benchmark::RegisterBenchmark(folder_sc_name.c_str(), [&](benchmark::State& s) { spawn_loop(s, folder_sc); }));
  few_times(benchmark::RegisterBenchmark(large_folder_name.c_str(),
                                         [&](benchmark::State& s) { spawn_loop(s, large_folder_tool); }));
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

  std::printf("\nRecalculate a folder of such sheets, median run:\n");
  const double folder_ms = figure(folder_tool_name);
  const double folder_sc_ms = sc ? figure(folder_sc_name) : 0.0;
  const double large_ms = figure(large_folder_name);
  std::printf("  %-48s %9s ms\n", folder_tool_name.c_str(), folder_ms > 0 ? shown(folder_ms, 1).c_str() : "-");
  if (folder_sc_ms > 0) {
    std::printf("  %-48s %9s ms\n", folder_sc_name.c_str(), shown(folder_sc_ms, 1).c_str());
    if (folder_ms > 0)
      std::printf("  one zellwerk-tool call is %s times as fast as sc once per file (target: at least 10)\n",
                  shown(folder_sc_ms / folder_ms, 1).c_str());
  }
  std::printf("  %-48s %9s ms\n", large_folder_name.c_str(), large_ms > 0 ? shown(large_ms, 1).c_str() : "-");
  if (large_ms > 0)
    std::printf("  zellwerk-tool: %s files per second over %d files (%u cores)\n",
                shown(kLargeFolderFiles / (large_ms / 1000.0), 0).c_str(), kLargeFolderFiles,
                std::thread::hardware_concurrency());
  return 0;
}
