#include "engine/print/print_lines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../../fixtures/golden_sheet.h"

namespace {

CellSet seven_columns() {
  return blank_sheet({{11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}, {11, 2, 0}});
}

CellSet golden_with_row_70() {
  CellSet set = golden_sheet();
  set.at(70, 1).display = "Zeile 70   ";
  return set;
}

// Content in rows 1 and 15 only.
CellSet short_sheet() {
  CellSet set = seven_columns();
  set.at(1, 1).display = "Januar     ";
  set.at(15, 7) = {"     100.00", kValueTag};
  return set;
}

// Row 50 holds one cell in the third column: the margin and two blank
// columns stand before it.
CellSet long_sheet() {
  CellSet set = seven_columns();
  set.at(1, 1).display = "Seite 1    ";
  set.at(50, 3).display = "Seite 2    ";
  return set;
}

std::string fixture(const std::string& name) {
  std::string bytes = fixture_bytes("print/" + name);
  EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
  return bytes;
}

struct GoldenCase {
  const char* what;
  std::function<CellSet()> sheet;
  int page_row;
  std::vector<const char*> parts;  // fixture files, one per part
};

TEST(PrintParts, MatchTheGoldenOutputByteForByte) {
  const GoldenCase cases[] = {
      {"break 99: all 99 rows, one form feed", golden_sheet, 99, {"golden_99.prn"}},
      {"break 20, content up to row 15: rows 16 to 20 empty, no second part", short_sheet, 20, {"short_20.prn"}},
      {"break 20, content in row 50: a second part from row 21", long_sheet, 20,
       {"long_20_part1.prn", "long_20_part2.prn"}},
  };
  for (const GoldenCase& c : cases) {
    std::vector<std::string> expected;
    for (const char* name : c.parts) expected.push_back(fixture(name));
    EXPECT_EQ(print_parts(c.sheet(), c.page_row, true), expected) << c.what;
  }
  // The job the printer gets at break 60, both parts in one file.
  std::vector<std::string> parts = print_parts(golden_with_row_70(), 60, true);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0] + parts[1], fixture("golden_60.prn"));
}

TEST(PrintParts, WithoutFormFeedsThePartsAreTheSameLines) {
  std::vector<std::string> expected = {fixture("long_20_part1.prn"), fixture("long_20_part2.prn")};
  for (std::string& part : expected) {
    ASSERT_EQ(part.back(), kFormFeed);
    part.pop_back();
  }
  EXPECT_EQ(print_parts(long_sheet(), 20, false), expected);
}

TEST(PrintParts, ASecondPartOnlyWhenARowAfterTheBreakShowsSomething) {
  struct Case {
    int content_row;
    int page_row;
    size_t parts;
  };
  const Case cases[] = {{20, 20, 1}, {21, 20, 2}, {99, 98, 2}, {99, 99, 1}, {10, 10, 1}, {11, 10, 2}};
  for (Case c : cases) {
    CellSet set = seven_columns();
    set.at(c.content_row, 2).display = "x          ";
    std::vector<std::string> parts = print_parts(set, c.page_row, true);
    EXPECT_EQ(parts.size(), c.parts) << "content in row " << c.content_row << ", break " << c.page_row;
    // Each part ends in a form feed; rows after the break are printed only in
    // a second part.
    std::string all;
    for (const std::string& p : parts) {
      EXPECT_EQ(p.back(), kFormFeed);
      all += p.substr(0, p.size() - 1);
    }
    EXPECT_EQ(all, print_rows(set, 1, parts.size() == 2 ? 99 : c.page_row));
  }
}

TEST(PrintRows, ABlankRowIsAnEmptyLineEvenWhenAnUnusedColumnHoldsText) {
  CellSet set = golden_sheet();  // row 7 has a text in column 4, which is not used
  EXPECT_EQ(print_rows(set, 7, 7), "\r\n");
  // A cell of blanks after a box line still shows the line.
  set.at(7, 2).display = "\xB3          ";
  EXPECT_EQ(print_rows(set, 7, 7), "  " + std::string(11, ' ') + "\xB3          " + std::string(8, ' ') + "\r\n");
}

}  // namespace
