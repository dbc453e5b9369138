// One recalculation pass over a full sheet: 99 rows of 25 formula columns,
// half of them ranges over a whole column; over the worst case, every
// cell a range over its whole column plus twelve references; and over a
// chain of 123 cells.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/formula/kept_formulas.h"
#include "engine/formula/recalculate.h"
#include "chain_sheet.h"
#include "worst_case_sheet.h"

namespace {

struct QuietReporter : RecalcReporter {
  void root_of_negative(double, int, int) override {}
  void progress_dot() override {}
  void overflow(int, int) override {}
  void error_mark(int, int) override {}
};

CellSet full_sheet() {
  CellSet set;
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {c <= 25 ? 3 : 0, 0, 0};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= 25; ++c) {
      std::string col = std::to_string(c);
      std::string formula = (r + c) % 2 == 0 ? "(1," + col + "+99," + col + ")"
                                             : "(" + std::to_string(r) + "," + col + ")+#1#";
      set.at(r, c) = {" ..", formula};
    }
  return set;
}

void recalculate_copies(benchmark::State& bs, const CellSet& base) {
  QuietReporter reporter;
  for (auto _ : bs) {
    CellSet set = base;
    benchmark::DoNotOptimize(recalculate_cells(set, reporter));
  }
}

void BM_RecalculateFullSheet(benchmark::State& bs) { recalculate_copies(bs, full_sheet()); }
BENCHMARK(BM_RecalculateFullSheet)->Unit(benchmark::kMillisecond);

void BM_RecalculateWorstCase(benchmark::State& bs) {
  CellSet set;
  worst_case::lay_out(set);
  recalculate_copies(bs, set);
}
BENCHMARK(BM_RecalculateWorstCase)->Unit(benchmark::kMillisecond);

// The chain, pass after pass on the same sheet: what Alt+C does again and
// again, the display texts replaced in place; with the formulas kept from
// pass to pass as Alt+C keeps them (the argument 1), and read every time as
// the tool's single passes read them (0).
void BM_RecalculateChain(benchmark::State& bs) {
  CellSet set;
  chain::lay_out(set);
  QuietReporter reporter;
  KeptFormulas kept;
  KeptFormulas* keeping = bs.range(0) != 0 ? &kept : nullptr;
  for (auto _ : bs) benchmark::DoNotOptimize(recalculate_cells(set, reporter, keeping));
}
BENCHMARK(BM_RecalculateChain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
