// What the terminal costs: bytes written for single keys against the least
// the changed cells need, Ctrl+PgDn against the area that scrolls, for a
// full redraw, paging against the classic
// Unix spreadsheet sc (Debian package sc) in a pseudo terminal of 80 x 25
// side by side, the bells of a recalculation full of overflowing cells, and
// the time from start to the first frame.
//
// The program is found beside the build's bench directory or in
// ZELLWERK_BIN; sc on the PATH. Without sc only the program's figure is
// printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "ui/app/program.h"
#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "platform/cp437.h"
#include "platform/headless/headless_machine.h"
#include "platform/posix/terminal_writer.h"
#include "pty_recorder.h"
#include "ui/screen/frame.h"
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

// Starts the program (a key ends the title banner) and runs the script
// until it is used up.
void run(State& s, HeadlessMachine& machine, std::string_view script, bool start) {
  if (start) machine.queue(" ");
  machine.queue(script);
  int status = 0;
  try {
    if (start) start_up(s, "", status);
    main_loop(s);
  } catch (const ScriptEnd&) {
  }
}

// The number both programs' full sheets hold at (row, column), 1-based.
double full_sheet_value(int r, int c) { return ((r * 131 + c * 17) % 10000) / 4.0; }

// Seven columns of 10 with two decimals: what sc shows of the same sheet in
// 80 columns beside its row numbers, so that both screens hold the same.
constexpr int kFullColumns = 7;
constexpr int kFullWidth = 10;

void fill_sheet(State& s) {
  for (int c = 1; c <= kLastColumn; ++c)
    s.working.columns[c] = {c <= kFullColumns ? kFullWidth : 0, 2, kFirstCellScreenColumn + kFullWidth * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kFullColumns; ++c) {
      char text[32];
      std::snprintf(text, sizeof text, "%*.2f", kFullWidth, full_sheet_value(r, c));
      s.working.at(r, c) = {text, kValueTag};
    }
}

// The program started on the headless machine with the full sheet drawn.
struct FullSheet {
  FullSheet() {
    run(s, machine, "", true);
    fill_sheet(s);
    draw_frame(s);
    draw_sheet(s);
  }
  WorkDir dir;
  HeadlessMachine machine{dir.path};
  State s{machine};
};

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The least a terminal must be sent to show `after` where it shows
// `before`: for each run of changed cells in a row one absolute cursor move
// and the glyphs, a colour change wherever the colour differs from the cell
// written before (5 bytes for one colour, 8 for both), and the text cursor's
// move when it moved.
size_t cell_difference_minimum(const Video& before, const Video& after) {
  auto cup = [](int row, int col) { return std::to_string(row).size() + std::to_string(col).size() + 4; };
  size_t bytes = 0;
  int pen = -1;
  for (int r = 1; r <= Video::kRows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      const VideoCell& cell = after.at(r, c);
      if (cell == before.at(r, c)) continue;
      if (c == 1 || after.at(r, c - 1) == before.at(r, c - 1)) bytes += cup(r, c);
      if (cell.attr != pen) {
        bool fg = pen < 0 || (pen & 15) != (cell.attr & 15);
        bool bg = pen < 0 || (pen >> 4) != (cell.attr >> 4);
        bytes += fg && bg ? 8 : 5;
        pen = cell.attr;
      }
      std::string glyph;
      append_utf8(glyph, cp437_to_unicode(cell.ch));
      bytes += glyph.size();
    }
  const TextCursor& cursor = after.cursor;
  if (cursor.visible && (cursor.row != before.cursor.row || cursor.col != before.cursor.col || !before.cursor.visible))
    bytes += cup(cursor.row, cursor.col);
  return bytes;
}

void BM_SingleKeyActions(benchmark::State& bs) {
  struct Action {
    const char* name;
    const char* before;  // keys that lead there, not measured
    const char* key;
  };
  const Action actions[] = {
      {"Right", "", "<Right>"},
      {"Left", "<Right>", "<Left>"},
      {"Down", "", "<Down>"},
      {"Up", "<Down>", "<Up>"},
      {"Down at the window's foot", "<Ctrl-Home><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                                    "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", "<Down>"},
      {"Up at the window's head", "<PgDn><PgDn>", "<Up>"},
      {"PgDn", "<Ctrl-Home>", "<PgDn>"},
      {"PgUp", "<PgDn><PgDn>", "<PgUp>"},
      {"Home", "<Right><Right><Right>", "<Home>"},
      {"End", "<Home>", "<End>"},
      {"Ctrl-End", "<Right>", "<Ctrl-End>"},
      {"Ctrl-Home", "", "<Ctrl-Home>"},
      {"Ctrl-PgDn", "", "<Ctrl-PgDn>"},
      {"Ctrl-PgUp", "", "<Ctrl-PgUp>"},
      {"other sheet (Alt+U)", "", "<Alt-U>"},
      {"back (Alt+U)", "", "<Alt-U>"},
      {"menu bar switch (F8)", "", "<F8>"},
      {"back (F8)", "", "<F8>"},
  };
  double worst = 0;
  for (auto _ : bs) {
    FullSheet full;
    HeadlessMachine& machine = full.machine;
    State& s = full.s;
    run(s, machine, "<Ctrl-Home>", false);
    TerminalWriter writer(ColourMode::ansi16);  // as on xterm: scroll region and line moves
    writer.frame(machine.video());
    worst = 0;
    std::printf("%-28s %8s %8s %6s\n", "single key", "bytes", "minimum", "ratio");
    for (const Action& action : actions) {
      run(s, machine, action.before, false);
      writer.frame(machine.video());
      Video before = machine.video();
      run(s, machine, action.key, false);
      size_t bytes = writer.frame(machine.video()).size();
      size_t minimum = cell_difference_minimum(before, machine.video());
      double ratio = minimum == 0 ? (bytes == 0 ? 1.0 : 99.0) : static_cast<double>(bytes) / minimum;
      worst = std::max(worst, ratio);
      std::printf("%-28s %8zu %8zu %6.2f\n", action.name, bytes, minimum, ratio);
    }
  }
  bs.counters["worst_ratio_to_minimum"] = worst;
}
BENCHMARK(BM_SingleKeyActions)->Iterations(1);

// The area that scrolls: the 22 rows of the window by the columns from the
// row numbers to the last cell, one byte each. Ctrl+PgDn, which pages to
// the last window of the sheet, writes at most that, whatever was shown.
constexpr size_t kWindowRows = 22;
constexpr size_t kScrollLimit = kWindowRows * kLastCellScreenColumn;

void BM_CtrlPageDownAgainstItsScrollLimit(benchmark::State& bs) {
  struct History {
    const char* name;
    const char* keys;  // before Ctrl+PgDn, not measured
  };
  const History histories[] = {
      {"from the start", ""},
      {"after PgDn PgUp", "<PgDn><PgUp>"},
      {"after PgDn PgDn Up", "<PgDn><PgDn><Up><Ctrl-Home>"},
      {"after the single keys above", "<Right><Left><Down><Up><Ctrl-Home><Down><Down><Down><Down><Down><Down><Down>"
                                      "<Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                                      "<Down><Down><PgDn><PgDn><Up><Ctrl-Home><PgDn><PgDn><PgDn><PgUp><Right><Right>"
                                      "<Right><Home><End><Right><Ctrl-End><Ctrl-Home>"},
  };
  size_t worst = 0;
  for (auto _ : bs) {
    std::printf("%-34s %8s %8s\n", "Ctrl-PgDn", "bytes", "limit");
    for (const History& h : histories) {
      FullSheet full;
      run(full.s, full.machine, "<Ctrl-Home>", false);
      TerminalWriter writer(ColourMode::ansi16);
      writer.frame(full.machine.video());
      run(full.s, full.machine, h.keys, false);
      writer.frame(full.machine.video());
      run(full.s, full.machine, "<Ctrl-PgDn>", false);
      size_t bytes = writer.frame(full.machine.video()).size();
      worst = std::max(worst, bytes);
      std::printf("%-34s %8zu %8zu%s\n", h.name, bytes, kScrollLimit, bytes <= kScrollLimit ? "" : "  over the limit");
    }
  }
  bs.counters["worst_bytes"] = static_cast<double>(worst);
  bs.counters["scroll_limit"] = static_cast<double>(kScrollLimit);
}
BENCHMARK(BM_CtrlPageDownAgainstItsScrollLimit)->Iterations(1);

// The same full sheet for sc.
std::string sc_full_sheet() {
  std::string out;
  for (int c = 1; c <= kFullColumns; ++c)
    out += "format " + std::string(1, static_cast<char>('A' + c - 1)) + " " + std::to_string(kFullWidth) + " 2 0\n";
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kFullColumns; ++c) {
      char line[64];
      std::snprintf(line, sizeof line, "let %c%d = %.2f\n", 'A' + c - 1, r - 1, full_sheet_value(r, c));
      out += line;
    }
  return out;
}

fs::path zellwerk_binary() {
  if (const char* given = std::getenv("ZELLWERK_BIN")) return given;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "zellwerk";
}

void BM_PageDownAgainstSc(benchmark::State& bs) {
  FullSheet full;
  const fs::path& dir = full.dir.path;
  NoProgress quiet;
  write_file(dir / "VOLL.CAL", write_worksheet_file(full.s.working, quiet));
  write_file(dir / "full.sc", sc_full_sheet());
  size_t ours = 0, theirs = 0;
  for (auto _ : bs) {
    PtyRecorder zellwerk({zellwerk_binary().string(), "VOLL"}, dir.string(), 25, 80);
    zellwerk.settle(500);
    ours = zellwerk.answer("\x1b[6~").size();
    PtyRecorder sc({"sc", "full.sc"}, dir.string(), 25, 80);
    std::string start = sc.settle(500);
    theirs = start.empty() ? 0 : sc.answer("\x1b[6~").size();
  }
  bs.counters["zellwerk_bytes"] = static_cast<double>(ours);
  if (theirs > 0) {
    bs.counters["sc_bytes"] = static_cast<double>(theirs);
    bs.counters["ratio_to_sc"] = static_cast<double>(ours) / static_cast<double>(theirs);
  }
  std::printf("PgDn on a full sheet, 80 x 25, xterm-256color: ZELLWERK %zu bytes, sc %zu bytes%s\n", ours, theirs,
              theirs > 0 ? "" : " (sc not found)");
}
BENCHMARK(BM_PageDownAgainstSc)->Iterations(1)->Unit(benchmark::kMillisecond);

// 25 columns of 3, row 1 numbers, every other cell a formula whose result
// needs six places: some 2,400 cells overflow in one recalculation.
std::string overflowing_sheet() {
  CellSet set;
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {c <= kMaxUsedColumns ? 3 : 0, 0, 3 + 3 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      if (c > kMaxUsedColumns) {
        set.at(r, c) = {" ", kTextTag};
      } else if (r == 1) {
        set.at(r, c) = {"999", kValueTag};
      } else {
        set.at(r, c) = {" ..", "(1," + std::to_string(c) + ")*#1000#"};
      }
    }
  NoProgress quiet;
  return write_worksheet_file(set, quiet);
}

void BM_RecalculationBells(benchmark::State& bs) {
  WorkDir dir;
  write_file(dir.path / "UEBER.CAL", overflowing_sheet());
  size_t bells = 0, bytes = 0;
  for (auto _ : bs) {
    PtyRecorder zellwerk({zellwerk_binary().string(), "UEBER"}, dir.path.string(), 25, 80);
    zellwerk.settle(500);
    std::string out = zellwerk.answer("\x1b" "c", 1000);
    bells = static_cast<size_t>(std::count(out.begin(), out.end(), '\a'));
    bytes = out.size();
  }
  bs.counters["bells"] = static_cast<double>(bells);
  bs.counters["bytes"] = static_cast<double>(bytes);
  std::printf("Alt+C with %d overflowing cells: %zu bytes, %zu BEL\n", (kLastRow - 1) * kMaxUsedColumns, bytes, bells);
}
BENCHMARK(BM_RecalculationBells)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullRedrawBytes(benchmark::State& bs) {
  FullSheet full;
  const Video& video = full.machine.video();
  size_t bytes = 0;
  for (auto _ : bs) {
    TerminalWriter writer(ColourMode::ansi16);
    bytes = writer.frame(video).size();
    benchmark::DoNotOptimize(bytes);
  }
  bs.counters["bytes_full_redraw"] = static_cast<double>(bytes);
  TerminalWriter truecolor(ColourMode::truecolor);
  bs.counters["bytes_full_redraw_truecolor"] = static_cast<double>(truecolor.frame(video).size());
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
