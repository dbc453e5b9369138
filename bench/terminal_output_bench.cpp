// What the terminal costs: bytes written for one cursor move and for a full
// redraw of the sheet screen, and the time from start to the first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ui/app/program.h"
#include "platform/headless/headless_machine.h"
#include "platform/posix/terminal_writer.h"
#include "ui/screen/sheet_view.h"

namespace fs = std::filesystem;

namespace {

struct WorkDir {
  WorkDir() : path(fs::temp_directory_path() / ("zellwerk-bench-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
    fs::copy_file(fs::path(ZELLWERK_SHARE_DIR) / "ZELLWERK.CFG", path / "ZELLWERK.CFG");
  }
  ~WorkDir() { fs::remove_all(path); }
  fs::path path;
};

// Starts the program and runs the script until it is used up.
void run(State& s, HeadlessMachine& machine, std::string_view script, bool start) {
  machine.queue(script);
  int status = 0;
  try {
    if (start) start_up(s, "", status);
    main_loop(s);
  } catch (const ScriptEnd&) {
  }
}

// A sheet full of numbers, so that a redraw has something to draw.
void fill_sheet(State& s) {
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= 7; ++c) s.working.at(r, c).display = "    1234.56";
}

void BM_CursorMoveBytes(benchmark::State& bs) {
  WorkDir dir;
  HeadlessMachine machine(dir.path);
  State s(machine);
  run(s, machine, "", true);
  TerminalWriter writer(ColourMode::ansi16);
  writer.frame(machine.video());
  size_t bytes = 0;
  for (auto _ : bs) {
    run(s, machine, "<Right>", false);
    bytes = writer.frame(machine.video()).size();
  }
  bs.counters["bytes_per_move"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CursorMoveBytes)->Iterations(6);

void BM_FullRedrawBytes(benchmark::State& bs) {
  WorkDir dir;
  HeadlessMachine machine(dir.path);
  State s(machine);
  run(s, machine, "", true);
  fill_sheet(s);
  draw_sheet(s);
  size_t bytes = 0;
  for (auto _ : bs) {
    TerminalWriter writer(ColourMode::ansi16);
    bytes = writer.frame(machine.video()).size();
    benchmark::DoNotOptimize(bytes);
  }
  bs.counters["bytes_full_redraw"] = static_cast<double>(bytes);
  TerminalWriter truecolor(ColourMode::truecolor);
  bs.counters["bytes_full_redraw_truecolor"] = static_cast<double>(truecolor.frame(machine.video()).size());
}
BENCHMARK(BM_FullRedrawBytes);

void BM_StartToFirstFrame(benchmark::State& bs) {
  WorkDir dir;
  for (auto _ : bs) {
    HeadlessMachine machine(dir.path);
    State s(machine);
    run(s, machine, "", true);
    TerminalWriter writer(ColourMode::ansi16);
    benchmark::DoNotOptimize(writer.frame(machine.video()));
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
