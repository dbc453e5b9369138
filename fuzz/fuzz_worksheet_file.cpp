// The worksheet file reader on any bytes. A file it accepts is loaded as the
// load command does it (cleared set, stored records, every cell fitted to its
// column), and the loaded sheet must hold what the grid relies on: every
// display text of the used columns exactly as wide as its column. Saving that
// sheet and loading the file again gives the same sheet.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/files/worksheet_file.h"
#include "fuzz_check.h"
#include "engine/sheet/cell_format.h"

namespace {

constexpr int kTotalWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;

// As the load command leaves the set: the column starts, then every cell of
// the used columns fitted to its column.
void load(CellSet& set, const WorksheetFile& file) {
  NoProgress none;
  clear_for_loading(set, none);
  store_worksheet(set, file, none);
  int used = used_columns(set);
  for (int c = 1; c <= kLastColumn; ++c)
    set.columns[c].start =
        c > used ? 0 : c == 1 ? kFirstCellScreenColumn : set.columns[c - 1].start + set.columns[c - 1].width;
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      Cell& cell = set.at(r, c);
      cell.display = fit_cell(cell.display, cell.formula, set.columns[c].decimals, set.columns[c].width).display;
    }
}

void check_file(const WorksheetFile& file) {
  FUZZ_CHECK(!file.columns.empty() && file.columns.size() <= static_cast<size_t>(kMaxUsedColumns));
  int total = 0;
  for (const ColumnLine& c : file.columns) {
    FUZZ_CHECK(c.decimals >= 0 && c.decimals <= 17);
    FUZZ_CHECK(c.width >= 3);  // decimals may exceed width - 3, as New and the width editor leave them
    total += c.width;
  }
  FUZZ_CHECK(total <= kTotalWidth);
  int columns = static_cast<int>(file.columns.size());
  for (const auto* part : {&file.display_records, &file.formula_records})
    for (const CellRecord& r : *part) {
      FUZZ_CHECK(r.row >= 1 && r.row <= kLastRow && r.column >= 1 && r.column <= columns);
      FUZZ_CHECK(r.text.find('"') == std::string::npos);
    }
  for (const CellRecord& r : file.formula_records) FUZZ_CHECK(!r.text.empty());
}

void check_report(const std::optional<WorksheetFile>& file, const ReadReport& report) {
  int last_line = 0;
  for (size_t i = 0; i < report.problems.size(); ++i) {
    const FileProblem& p = report.problems[i];
    FUZZ_CHECK(p.line >= 1);
    FUZZ_CHECK(p.line >= last_line);  // in the order of the lines
    last_line = p.line;
    // Only a refused file has a refusing problem, and then as its last one.
    if (refuses_file(p.kind)) FUZZ_CHECK(!file && i + 1 == report.problems.size());
  }
  if (!file) {
    FUZZ_CHECK(!report.problems.empty() && refuses_file(report.problems.back().kind));
    return;
  }
  FUZZ_CHECK(report.display_lines.size() == file->display_records.size());
  FUZZ_CHECK(report.formula_lines.size() == file->formula_records.size());
}

void check_loaded(const CellSet& set, const WorksheetFile& file) {
  int used = used_columns(set);
  FUZZ_CHECK(used == static_cast<int>(file.columns.size()));
  int start = kFirstCellScreenColumn;
  for (int c = 1; c <= used; ++c) {
    const Column& column = set.columns[c];
    FUZZ_CHECK(column.width == file.columns[c - 1].width && column.decimals == file.columns[c - 1].decimals);
    FUZZ_CHECK(column.start == start);
    start += column.width;
    for (int r = 1; r <= kLastRow; ++r) {
      const Cell& cell = set.at(r, c);
      FUZZ_CHECK(static_cast<int>(cell.display.size()) == column.width);
      FUZZ_CHECK(!cell.formula.empty());
    }
  }
  FUZZ_CHECK(start - 1 <= kLastCellScreenColumn);
  for (int c = used + 1; c <= kLastColumn; ++c)
    for (int r = 1; r <= kLastRow; ++r) FUZZ_CHECK(set.at(r, c) == (Cell{" ", kTextTag}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<WorksheetFile> file = read_worksheet_file(bytes);

  // The explaining reader reads the same file.
  ReadReport report;
  std::optional<WorksheetFile> explained = read_worksheet_file(bytes, report);
  FUZZ_CHECK(explained == file);
  check_report(explained, report);
  if (!file) return 0;
  check_file(*file);

  static auto set = std::make_unique<CellSet>();
  load(*set, *file);
  check_loaded(*set, *file);

  // Saved and loaded again. A cell that shows the overflow mark is read back
  // as the digits it shows, which is how the sheet has always treated it.
  NoProgress none;
  std::string saved = write_worksheet_file(*set, none);
  std::optional<WorksheetFile> again = read_worksheet_file(saved);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->columns == file->columns);
  static auto reloaded = std::make_unique<CellSet>();
  load(*reloaded, *again);
  check_loaded(*reloaded, *again);
  int used = used_columns(*set);
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c) {
      const Cell& before = set->at(r, c);
      const Cell& after = reloaded->at(r, c);
      FUZZ_CHECK(after.formula == before.formula);
      if (before.display.empty() || before.display[0] != kOverflowMark) FUZZ_CHECK(after.display == before.display);
    }
  FUZZ_CHECK(write_worksheet_file(*reloaded, none).size() > 0);
  return 0;
}
