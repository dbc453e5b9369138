/*
 * Checks the export of a sheet as plain text: the cells of a row side by side at their column
 * widths, closed by CR LF, down to the last row that shows anything. The expected text is compared
 * whole, so a lost blank or a shifted column fails.
 */
#include "engine/files/text_export.h"

#include <gtest/gtest.h>

#include <string>

#include "../../../fixtures/golden_sheet.h"

namespace {

struct DotCount : FileProgress {
  int dots = 0;
  void dot() override { ++dots; }
  void next_part() override { ADD_FAILURE() << "a text export has one part"; }
};

std::string blank_line(size_t width) { return std::string(width, ' ') + "\r\n"; }

TEST(TextExport, RowsUpToTheLastNonBlankOneSideBySide) {
  DotCount progress;
  std::string expected = "Umsatz, MaiKosten,    Summe   \r\n"
                         "     123.46\xB3     12.00     135\r\n" +
                         blank_line(30) + "\x8Erger                 \xBA    270\r\n";
  // Row 7 holds a text in the unused column 4 only: it stays blank.
  for (int r = 5; r <= 98; ++r) expected += blank_line(30);
  expected += "                 -0.50        \r\n";
  EXPECT_EQ(text_export(golden_sheet(), progress), expected);
  // One dot for three rows: 99 rows give 33.
  EXPECT_EQ(progress.dots, 33);
}

TEST(TextExport, EndsWithTheLastRowThatShowsAnything) {
  CellSet set = blank_sheet({{11, 2, 0}, {11, 2, 0}});
  DotCount progress;
  EXPECT_EQ(text_export(set, progress), "");
  // The display text alone makes row 5 count; the cell's tag is left as it was.
  set.at(5, 2).display = "      12.50";
  std::string text = text_export(set, progress);
  EXPECT_EQ(text, blank_line(22) + blank_line(22) + blank_line(22) + blank_line(22) + std::string(11, ' ') +
                      "      12.50\r\n");
}

}  // namespace
