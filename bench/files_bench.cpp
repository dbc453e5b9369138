// Saving and loading a full sheet: 99 rows of 25 columns, every cell a
// calculated formula, through the dialogues' own write and read paths
// (file on disk, progress dots, fitting and drawing after the load).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "ui/files/load.h"
#include "ui/files/save.h"
#include "platform/headless/headless_machine.h"
#include "ui/state/sheet_ops.h"

namespace fs = std::filesystem;

namespace {

struct WorkDir {
  WorkDir() : path(fs::temp_directory_path() / ("zellwerk-files-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~WorkDir() { fs::remove_all(path); }
  fs::path path;
};

// 25 columns of width 3: 75 screen columns, 2475 cells with a formula each.
void fill_sheet(State& s) {
  initial_state(s);
  for (int c = 1; c <= 25; ++c) s.working.columns[c] = {3, 0, 3 + 3 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= 25; ++c) {
      std::string value = std::to_string((r + c) % 90);
      s.working.at(r, c) = {std::string(3 - value.size(), ' ') + value,
                            "(" + std::to_string(r) + "," + std::to_string(c) + ")+#1#"};
    }
  s.current_flags() = {true, true};
  s.names = {"VOLL", "VOLL.CAL"};
}

void BM_SaveFullSheet(benchmark::State& bench) {
  WorkDir dir;
  HeadlessMachine machine(dir.path);
  State s(machine);
  fill_sheet(s);
  for (auto _ : bench) {
    // The quick-save key on a sheet with a file: no question, straight to disk.
    if (!quick_save(s)) bench.SkipWithError("save failed");
  }
  bench.counters["bytes"] = static_cast<double>(fs::file_size(dir.path / "VOLL.CAL"));
}
BENCHMARK(BM_SaveFullSheet)->Unit(benchmark::kMillisecond);

void BM_LoadFullSheet(benchmark::State& bench) {
  WorkDir dir;
  HeadlessMachine machine(dir.path);
  State s(machine);
  fill_sheet(s);
  quick_save(s);
  for (auto _ : bench) {
    if (!load_named(s, "VOLL")) bench.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadFullSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
