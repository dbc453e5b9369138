// The recalculation of a small sheet whose formula entries are the lines of
// the input (in reading order over the used columns); the first line lays
// out the columns. Afterwards every cell is as wide as its column, the cells
// that were calculated are exactly the formula cells before the first error
// mark, and the reports match what the cells show. The sheet and the
// reports are the very ones the evaluator reading the texts gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/formula/formula_check.h"
#include "engine/formula/kept_formulas.h"
#include "engine/formula/recalculate.h"
#include "formula_oracle.h"
#include "fuzz_check.h"
#include "engine/sheet/cell_format.h"

namespace {

constexpr int kTotalWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;

struct Recorder : RecalcReporter {
  int dots = 0;
  int marks = 0;
  std::pair<int, int> marked{0, 0};
  std::set<std::pair<int, int>> overflows;
  void root_of_negative(double value, int row, int column) override {
    FUZZ_CHECK(value < 0);
    FUZZ_CHECK(row >= 1 && row <= kLastRow && column >= 1 && column <= kLastColumn);
  }
  void progress_dot() override { ++dots; }
  void overflow(int row, int column) override { FUZZ_CHECK(overflows.insert({row, column}).second); }
  void error_mark(int row, int column) override {
    ++marks;
    marked = {row, column};
  }
};

// Pieces between LFs; an empty input is one empty piece, so line 0 is always there.
std::vector<std::string_view> input_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Up to seven columns, two bytes each: width 3 to 29 and decimals that fit.
int lay_out(CellSet& cells, std::string_view layout) {
  int used = 0, total = 0;
  for (size_t i = 0; i < layout.size() && used < 7; i += 2) {
    uint8_t a = static_cast<uint8_t>(layout[i]);
    uint8_t b = i + 1 < layout.size() ? static_cast<uint8_t>(layout[i + 1]) : 0;
    int width = 3 + a % 27;
    int decimals = std::min(b % 18, width - 3);
    if (total + width > kTotalWidth) break;
    ++used;
    cells.columns[used] = {width, decimals, kFirstCellScreenColumn + total};
    total += width;
  }
  if (used == 0) {
    cells.columns[1] = {11, 2, kFirstCellScreenColumn};
    used = 1;
  }
  return used;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> lines = input_lines(std::string_view(reinterpret_cast<const char*>(data), size));
  static auto cells = std::make_unique<CellSet>();
  *cells = CellSet{};
  int used = lay_out(*cells, lines[0]);

  // Numbers and texts everywhere, then the formulas.
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Column& col = cells->columns[c];
      Cell& cell = cells->at(r, c);
      if ((r + 2 * c) % 7 == 0) {
        cell = {"Text", kTextTag};
        cell.display.resize(static_cast<size_t>(col.width), ' ');
      } else {
        std::string number = std::to_string((r * 31 + c * 17) % 200 - 60) + ".25";
        cell = {format_number(number, col.decimals, col.width, "").display, kValueTag};
      }
    }
  std::vector<std::pair<int, int>> formulas;
  size_t k = 0;
  for (size_t i = 1; i < lines.size() && k < static_cast<size_t>(kLastRow * used); ++i, ++k) {
    if (lines[i].empty()) continue;  // this cell keeps its number
    int r = 1 + static_cast<int>(k) / used, c = 1 + static_cast<int>(k) % used;
    Cell& cell = cells->at(r, c);
    cell.formula = std::string(lines[i]);
    cell.display = dotted_display(cell.display, cells->columns[c].width);
  }

  // Where the pass must stop, and which cells it calculates before.
  std::pair<int, int> stop{0, 0};
  std::set<std::pair<int, int>> calculated;
  for (int r = 1; r <= kLastRow && stop.first == 0; ++r)
    for (int c = 1; c <= used; ++c) {
      const std::string& f = cells->at(r, c).formula;
      if (f.find(kErrorMark) != std::string::npos) {
        stop = {r, c};
        break;
      }
      if (!f.empty() && f[0] != '>') calculated.insert({r, c});
    }

  static auto oracle_cells = std::make_unique<CellSet>();
  *oracle_cells = *cells;
  Recorder recorder, oracle_recorder;
  // Half the inputs with what earlier inputs' passes kept: each cell must be
  // read anew wherever its text differs from the one kept.
  static KeptFormulas kept;
  RecalcResult result = recalculate_cells(*cells, recorder, size % 2 == 0 ? &kept : nullptr);
  RecalcResult oracle_result = oracle::recalculate_cells(*oracle_cells, oracle_recorder);
  FUZZ_CHECK(*cells == *oracle_cells);
  FUZZ_CHECK(result.stopped == oracle_result.stopped && recorder.overflows == oracle_recorder.overflows);
  FUZZ_CHECK(recorder.dots == oracle_recorder.dots && recorder.marked == oracle_recorder.marked);
  FUZZ_CHECK(result.stopped == (stop.first != 0));
  if (result.stopped) {
    FUZZ_CHECK(recorder.marks == 1 && recorder.marked == stop);
    FUZZ_CHECK(result.row == stop.first && result.column == stop.second);
    FUZZ_CHECK(recorder.dots == (stop.first - 1) / 3);
  } else {
    FUZZ_CHECK(recorder.marks == 0 && recorder.dots == kLastRow / 3);
  }
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Cell& cell = cells->at(r, c);
      FUZZ_CHECK(static_cast<int>(cell.display.size()) == cells->columns[c].width);
      bool overflowed = recorder.overflows.count({r, c}) > 0;
      if (calculated.count({r, c})) {
        FUZZ_CHECK(overflowed == (cell.display[0] == kOverflowMark));
        FUZZ_CHECK(cell.display.back() != '.');
      } else {
        FUZZ_CHECK(!overflowed);
      }
    }
  return 0;
}
