// export --xlsx of a full sheet, 99 rows of 25 formula columns (half of them
// ranges over a whole column), beside recalc of the same file: both as
// zellwerk-tool runs them, from reading the file to writing the result; then
// the export's two parts alone. Last, workbooks of 10, 100 and 300 such
// sheets made by the built zellwerk-tool as a process of its own: its peak
// memory (the aim: 300 sheets within 64 MB) and sheets per second, beside
// export --csv of the same files, the floor of reading them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <fstream>
#include <string>
#include <vector>

#include "cli/sheet_file.h"
#include "cli/tool.h"
#include "engine/workbook_io/workbook_export.h"
#include "platform/number_text.h"
#include "engine/workbook/workbook_plan.h"
#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "engine/formula/evaluate.h"
#include "engine/sheet/cell_format.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Typed numbers in row 1; below, every cell adds 1 to the one above or
// averages the column above it (a range over the whole piece), so that every
// result fits its cell of width 3 and stays a formula.
CellSet full_sheet() {
  CellSet set;
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {c <= 25 ? 3 : 0, 0, 3 + 3 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      const std::string col = decimal_text(c);
      const std::string above = decimal_text(r - 1);
      if (c > 25) {
        set.at(r, c) = {" ", kTextTag};
      } else if (r == 1) {
        set.at(r, c) = {format_number(decimal_text(c % 10), 0, 3, "").display, kValueTag};
      } else if (r == 2 || (r + c) % 2 == 0) {
        set.at(r, c) = {" ..", "(" + above + "," + col + ")+#1#"};
      } else {
        set.at(r, c) = {" ..", "(1," + col + "+" + above + "," + col + ")/#" + above + "#"};
      }
    }
  return set;
}

constexpr size_t kFormulaCells = 98 * 25;

size_t formula_cells(const WorksheetPlan& plan) {
  return static_cast<size_t>(std::count_if(plan.cells.begin(), plan.cells.end(),
                                           [](const WorkbookCell& c) { return c.kind == WorkbookCell::Kind::formula; }));
}

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "zwbench.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    NoProgress none;
    std::ofstream(path_ / "VOLL.CAL", std::ios::binary) << write_worksheet_file(full_sheet(), none);
    // Calculated, so that the export writes the results it finds.
    ToolOutput io;
    run_tool({"recalc", *this / "VOLL.CAL"}, io);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

void run(benchmark::State& bs, const std::vector<std::string>& args) {
  for (auto _ : bs) {
    ToolOutput io;
    if (run_tool(args, io) != kStatusOk) bs.SkipWithError(io.err.c_str());
  }
}

void BM_ExportXlsxFullSheet(benchmark::State& bs) {
  Scratch dir;
  run(bs, {"export", dir / "VOLL.CAL", "--xlsx", "-o", dir / "voll.xlsx"});
}
BENCHMARK(BM_ExportXlsxFullSheet)->Unit(benchmark::kMillisecond);

void BM_RecalcFullSheet(benchmark::State& bs) {
  Scratch dir;
  run(bs, {"recalc", dir / "VOLL.CAL", "-o", dir / "NEU.CAL"});
}
BENCHMARK(BM_RecalcFullSheet)->Unit(benchmark::kMillisecond);

// Its two parts: the formulas translated, and libxlsxwriter's file.
CellSet calculated_full_sheet() {
  Scratch dir;
  ToolOutput io;
  return load_sheet(dir / "VOLL.CAL", io)->cells();
}

void BM_PlanFullSheet(benchmark::State& bs) {
  CellSet set = calculated_full_sheet();
  if (formula_cells(plan_worksheet(set, "VOLL")) != kFormulaCells) bs.SkipWithError("not every formula carries over");
  for (auto _ : bs) benchmark::DoNotOptimize(plan_worksheet(set, "VOLL"));
}
BENCHMARK(BM_PlanFullSheet)->Unit(benchmark::kMillisecond);

void BM_WorkbookBytesFullSheet(benchmark::State& bs) {
  std::vector<WorksheetPlan> plans = {plan_worksheet(calculated_full_sheet(), "VOLL")};
  for (auto _ : bs) benchmark::DoNotOptimize(workbook_bytes(plans));
}
BENCHMARK(BM_WorkbookBytesFullSheet)->Unit(benchmark::kMillisecond);

// The built tool beside the bench directory.
fs::path built_tool() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zellwerk-tool";
}

// The tool run as its own process, its output thrown away; its peak
// resident memory in KiB, or nothing when it failed.
std::optional<long> peak_kib_of(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return usage.ru_maxrss;
}

void BM_ManySheets(benchmark::State& bs, const char* format) {
  Scratch dir;
  const auto sheets = static_cast<int>(bs.range(0));
  std::vector<std::string> args = {built_tool().string(), "export"};
  for (int i = 0; i < sheets; ++i) {
    const std::string copy = dir / ("V" + std::to_string(1000 + i) + ".CAL").c_str();
    fs::copy_file(dir / "VOLL.CAL", copy);
    args.push_back(copy);
  }
  args.push_back(format);
  // One workbook of all; the text exports go to standard output, thrown away.
  if (std::string_view(format) == "--xlsx") args.insert(args.end(), {"-o", dir / "out.xlsx"});
  long peak = 0;
  for (auto _ : bs) {
    std::optional<long> kib = peak_kib_of(args);
    if (!kib) {
      bs.SkipWithError("zellwerk-tool failed or is not built");
      return;
    }
    peak = std::max(peak, *kib);
  }
  bs.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  bs.counters["sheets/s"] = benchmark::Counter(static_cast<double>(sheets), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_ManySheets, xlsx, "--xlsx")->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ManySheets, csv, "--csv")->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
