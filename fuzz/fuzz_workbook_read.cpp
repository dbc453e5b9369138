// The workbook reader on any bytes, and each worksheet it finds made into a
// worksheet file: the reader refuses or reads within its limits, and what
// the import makes is a file the program loads as it is: columns the sheet
// can have, every display text as wide as its column, no text the file
// format cannot hold, every formula entry one the formula check accepts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "engine/formula/formula_check.h"
#include "engine/workbook/workbook_import.h"
#include "engine/workbook_read/workbook_reader.h"
#include "fuzz_check.h"

namespace {

void check_file(const WorksheetFile& file) {
  FUZZ_CHECK(!file.columns.empty() && file.columns.size() <= static_cast<size_t>(kMaxUsedColumns));
  CellSet cells;
  int total = 0;
  for (size_t c = 0; c < file.columns.size(); ++c) {
    const ColumnLine& col = file.columns[c];
    FUZZ_CHECK(col.decimals >= 0 && col.decimals <= 17 && col.width >= 3 && col.width >= col.decimals + 3);
    total += col.width;
    cells.columns[c + 1] = {col.width, col.decimals, 0};
  }
  FUZZ_CHECK(total <= kLastCellScreenColumn - kFirstCellScreenColumn + 1);
  for (const CellRecord& r : file.display_records) {
    FUZZ_CHECK(r.row >= 1 && r.row <= kLastRow && r.column >= 1 && r.column <= static_cast<int>(file.columns.size()));
    FUZZ_CHECK(static_cast<int>(r.text.size()) == file.columns[static_cast<size_t>(r.column - 1)].width);
    FUZZ_CHECK(r.text.find_first_of("\"\r\n") == std::string::npos);
  }
  for (const CellRecord& r : file.formula_records) {
    FUZZ_CHECK(r.row >= 1 && r.row <= kLastRow && r.column >= 1 && r.column <= static_cast<int>(file.columns.size()));
    if (r.text == kValueTag || r.text.find(kErrorMark) != std::string::npos) continue;
    FUZZ_CHECK(check_formula(r.text, cells).fault == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto book = read_workbook(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!book) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const ImportableSheet& sheet : importable_sheets(*book)) check_file(import_sheet(sheet).file);
  return 0;
}
