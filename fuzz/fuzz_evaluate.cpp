// The evaluator on any text, against a sheet that holds numbers of every
// size, texts and display texts no formula check ever saw. A result is
// shown as the recalculation shows it: its decimal text, then formatted into
// cells of several widths, and it must be the very value, with the same
// reports, that the evaluator reading the text itself gives (tests/oracle).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula/evaluate.h"
#include "formula_oracle.h"
#include "fuzz_check.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"

namespace {

struct Checking : EvalReporter {
  void root_of_negative(double value, int row, int column) override {
    FUZZ_CHECK(value < 0);
    FUZZ_CHECK(row >= 1 && row <= kLastRow && column >= 1 && column <= kLastColumn);
    roots.push_back({std::bit_cast<uint64_t>(value), row, column});
  }
  struct Root {
    uint64_t value;
    int row, column;
    bool operator==(const Root&) const = default;
  };
  std::vector<Root> roots;
};

std::unique_ptr<CellSet> sheet() {
  static const char* const kDisplays[] = {
      "      12.00", "      -0.50", "          0", " 99999999999", "\xF7     99.00", "\xB3      7.00", "-1",
      "",            " ",           "x",           " 1e308",       " .5",         " -.",           " 123456789012345678901234567890",
  };
  auto cells = std::make_unique<CellSet>();
  for (int c = 1; c <= 7; ++c) cells->columns[c] = {11, 2, 3 + 11 * (c - 1)};
  int k = 0;
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) {
      Cell& cell = cells->at(r, c);
      if ((r * c) % 5 == 0) {
        cell = {"Text", kTextTag};
      } else {
        cell = {kDisplays[k++ % std::size(kDisplays)], (r + c) % 2 ? kValueTag : "(1,1)+(2,2)"};
      }
    }
  return cells;
}

void same(double mine, double theirs) { FUZZ_CHECK(std::bit_cast<uint64_t>(mine) == std::bit_cast<uint64_t>(theirs)); }

void show(double value) {
  std::string text = decimal_text(value);
  if (!std::isfinite(value)) {
    FUZZ_CHECK(text.empty());
    return;
  }
  // The shortest decimal text that reads back to the value.
  FUZZ_CHECK(!text.empty());
  FUZZ_CHECK(read_number(text) == value);
  for (int w : {3, 4, 11, 20, 40, 77})
    for (int d : {0, 1, 2, 17}) {
      if (w < d + 3) continue;
      FormattedCell cell = format_number(text, d, w, "\xBA");
      FUZZ_CHECK(static_cast<int>(cell.display.size()) == w);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<CellSet> cells = sheet();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Checking checking, oracle_checking;
  std::string plus = "+" + std::string(text);

  double values[] = {evaluate(text, *cells, checking), evaluate(plus, *cells, checking),
                     evaluate_conditional(text, *cells, checking), reference_value(text, *cells)};
  double oracle_values[] = {oracle::evaluate(text, *cells, oracle_checking),
                            oracle::evaluate(plus, *cells, oracle_checking),
                            oracle::evaluate_conditional(text, *cells, oracle_checking),
                            oracle::reference_value(text, *cells)};
  for (size_t i = 0; i < std::size(values); ++i) {
    show(values[i]);
    same(values[i], oracle_values[i]);
  }
  FUZZ_CHECK(checking.roots == oracle_checking.roots);
  same(read_number(text), oracle::read_number(text));
  return 0;
}
