/*
 * Checks writing a sheet to the bytes of a worksheet file, reading such bytes back, and storing
 * the result in a cell set. The bytes hold column lines, then cell texts behind "Datenfelder",
 * then formulas behind "Formelfelder", then "Ende". Reading gives a WorksheetFile or nothing.
 * clear_for_loading has to run before store_worksheet, because blank cells have no record that
 * would overwrite old contents. The golden sheet and GOLDEN.CAL are the fixed pair against which
 * both directions are held.
 */
#include "engine/files/worksheet_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../../fixtures/golden_sheet.h"
#include "engine/sheet/cell_format.h"

namespace {

// Starts with one part already open, so next_part is expected between two parts and not ahead of
// the first.
struct CountingProgress : FileProgress {
  std::vector<int> dots_per_part{0};
  void dot() override { ++dots_per_part.back(); }
  void next_part() override { dots_per_part.push_back(0); }
};

std::string crlf_to_lf(std::string bytes) {
  std::string out;
  // A CR is dropped only where an LF follows; a lone CR stays.
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += bytes[i];
  return out;
}

// As loading leaves the set: stored, then every cell fitted to its column.
CellSet loaded(const WorksheetFile& file) {
  CellSet set;
  NoProgress none;
  clear_for_loading(set, none);
  store_worksheet(set, file, none);
  for (int c = 1; c <= used_columns(set); ++c)
    for (int r = 1; r <= kLastRow; ++r) {
      // Storing takes a text as the record has it, without padding; fitting brings it to the width
      // and decimals of its column.
      Cell& cell = set.at(r, c);
      cell.display = fit_cell(cell.display, cell.formula, set.columns[c].decimals, set.columns[c].width).display;
    }
  return set;
}

TEST(WorksheetFileWrite, GoldenSheetIsByteIdenticalToTheFixture) {
  CountingProgress progress;
  EXPECT_EQ(write_worksheet_file(golden_sheet(), progress), fixture_bytes("GOLDEN.CAL"));
  // A dot every third row in each of the two cell parts.
  EXPECT_EQ(progress.dots_per_part, (std::vector<int>{33, 33}));
}

TEST(WorksheetFileWrite, BlankSheetIsColumnLinesAndTheThreeMarkers) {
  NoProgress none;
  CellSet set = blank_sheet({{11, 2, 0}, {4, 1, 0}});
  // Blank cells get no record, and the third number of a column is not written: {11, 2, 0} becomes
  // 11,2.
  EXPECT_EQ(write_worksheet_file(set, none), "11,2\r\n4,1\r\n\"Datenfelder\"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n");
}

TEST(WorksheetFileRead, GoldenFixtureGivesBackTheSheet) {
  auto file = read_worksheet_file(fixture_bytes("GOLDEN.CAL"));
  ASSERT_TRUE(file);
  CellSet set = loaded(*file);
  CellSet golden = golden_sheet();
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(set.columns[c], golden.columns[c]) << "column " << c;
    for (int r = 1; r <= kLastRow; ++r) EXPECT_EQ(set.at(r, c), golden.at(r, c)) << r << "," << c;
  }
  for (int c = 4; c <= kLastColumn; ++c) EXPECT_EQ(set.columns[c], (Column{0, 2, 0})) << "column " << c;
  // Column 4 has no width, so the golden sheet's text in this cell does not come back; the cell is
  // as clearing left it.
  EXPECT_EQ(set.at(7, 4), (Cell{" ", kTextTag}));
  // And it writes the same bytes again.
  NoProgress none;
  EXPECT_EQ(write_worksheet_file(set, none), fixture_bytes("GOLDEN.CAL"));
}

// Every layout the program can make loads again: New leaves width 11 with
// up to 17 decimals, the width editor narrows a column below decimals + 3.
TEST(WorksheetFileRead, WhatTheProgramSavesLoadsAgain) {
  NoProgress none;
  // 17 decimals would ask for a width of 20 and 8 decimals for 11, yet 11 and 5 have to load. The
  // widths add up to 19, well within the limit of 77.
  CellSet set = blank_sheet({{11, 17, 0}, {5, 8, 0}, {3, 0, 0}});
  set.at(1, 2).display = "\xF7  12";  // a number that no longer fits shows "≈"
  auto file = read_worksheet_file(write_worksheet_file(set, none));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->columns, (std::vector<ColumnLine>{{11, 17}, {5, 8}, {3, 0}}));
}

TEST(WorksheetFileRead, LfEndingsReadLikeCrLf) {
  std::string bytes = fixture_bytes("GOLDEN.CAL");
  EXPECT_EQ(read_worksheet_file(crlf_to_lf(bytes)), read_worksheet_file(bytes));
}

struct ReadCase {
  const char* what;
  std::string bytes;
  std::optional<WorksheetFile> expected;  // nothing: refused
};

// Ends just behind "Datenfelder", so whatever a case appends is read as cell records.
const std::string kOneColumn = "11,2\r\n\"Datenfelder\"\r\n";
const std::string kThreeColumns = "11,2\r\n11,2\r\n8,0\r\n\"Datenfelder\"\r\n";
const std::vector<ColumnLine> kThree = {{11, 2}, {11, 2}, {8, 0}};

std::string repeated(const std::string& line, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line;
  return out;
}

// Faults in the column lines or a missing "Datenfelder" refuse the file; faults behind that marker
// cost no more than the records concerned. A width must be at least 3, decimals lie between 0 and
// 17, and the widths may add up to 77: 26 + 26 + 25 loads, 26 + 26 + 26 does not. At the least
// width, 25 columns take 75 characters and 26 columns would take 78.
std::vector<ReadCase> read_cases() {
  using F = WorksheetFile;
  return {
      {"empty file", "", std::nullopt},
      {"no Datenfelder before the end", "11,2\r\n8,0\r\n", std::nullopt},
      {"marker without quotes", "11,2\r\nDatenfelder\r\n\"Formelfelder\"\r\n\"Ende\"\r\n", std::nullopt},
      {"binary", std::string("\x7F" "ELF\x02\x01\x00\x00\xFF\xFE\r\n\x00\x13\"", 16), std::nullopt},
      {"no column at all", "\"Datenfelder\"\r\n\"Formelfelder\"\r\n\"Ende\"\r\n", std::nullopt},
      {"width 0", "0,2\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"width 80", "80,2\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"width below 3", "2,0\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"decimals above 17", "30,18\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"negative decimals", "11,-1\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"not a number", "breit,2\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"a width no integer holds", "99999999999999999999,2\r\n\"Datenfelder\"\r\n", std::nullopt},
      {"26 columns", repeated("3,0\r\n", 26) + "\"Datenfelder\"\r\n", std::nullopt},
      {"78 characters wide", "26,2\r\n26,2\r\n26,2\r\n\"Datenfelder\"\r\n", std::nullopt},

      // New and the width editor keep decimals that no longer fit the width.
      {"width below decimals + 3", "5,3\r\n\"Datenfelder\"\r\n", F{{{5, 3}}, {}, {}}},
      {"25 columns", repeated("3,0\r\n", 25) + "\"Datenfelder\"\r\n",
       F{std::vector<ColumnLine>(25, ColumnLine{3, 0}), {}, {}}},
      {"77 characters wide", "26,2\r\n26,2\r\n25,2\r\n\"Datenfelder\"\r\n", F{{{26, 2}, {26, 2}, {25, 2}}, {}, {}}},
      {"column line without a comma keeps 2 decimals", "12\r\n\"Datenfelder\"\r\n", F{{{12, 2}}, {}, {}}},
      {"numbers are rounded, blanks skipped", " 11.6 , 0.4\r\n\"Datenfelder\"\r\n", F{{{12, 0}}, {}, {}}},
      {"truncated after Datenfelder", kOneColumn, F{{{11, 2}}, {}, {}}},
      {"truncated before Formelfelder", kOneColumn + "1,1,\"a\"\r\n2,1,\"b\"\r\n",
       F{{{11, 2}}, {{1, 1, "a"}, {2, 1, "b"}}, {}}},
      {"truncated before Ende", kOneColumn + "1,1,\"a\"\r\n\"Formelfelder\"\r\n1,1,\">Wert<\"",
       F{{{11, 2}}, {{1, 1, "a"}}, {{1, 1, ">Wert<"}}}},
      {"truncated inside a record", kOneColumn + "1,1,\"a\"\r\n2,1", F{{{11, 2}}, {{1, 1, "a"}}, {}}},
      {"rows 0 and 120, columns 0 and 4 are dropped",
       kThreeColumns + "0,1,\"null\"\r\n120,1,\"hundert\"\r\n5,0,\"links\"\r\n5,4,\"rechts\"\r\n99,3,\"ok\"\r\n"
                       "\"Formelfelder\"\r\n-3,2,\"(1,1)\"\r\n1,27,\"(1,1)\"\r\n\"Ende\"\r\n",
       F{kThree, {{99, 3, "ok"}}, {}}},
      {"closing quote missing: the text ends with its line",
       kOneColumn + "1,1,\"offen\r\n2,1,\"zu\"\r\n", F{{{11, 2}}, {{1, 1, "offen"}, {2, 1, "zu"}}, {}}},
      {"opening quote missing: a text with a quote is dropped",
       kOneColumn + "1,1,halb\"\r\n2,1,ganz\r\n", F{{{11, 2}}, {{2, 1, "ganz"}}, {}}},
      {"commas and blanks inside quotes", kOneColumn + "3,1,\" a, b , \"\r\n", F{{{11, 2}}, {{3, 1, " a, b , "}}, {}}},
      {"a record over several lines, blank lines between",
       kOneColumn + "\r\n4\r\n  1,\r\n\"x\"\r\n\r\n\"Formelfelder\"\r\n\"Ende\"\r\n", F{{{11, 2}}, {{4, 1, "x"}}, {}}},
      {"an empty formula entry is no formula",
       kOneColumn + "\"Formelfelder\"\r\n1,1,\"\"\r\n2,1,\">Wert<\"\r\n", F{{{11, 2}}, {}, {{2, 1, ">Wert<"}}}},
      {"nothing after Ende is read",
       kOneColumn + "\"Formelfelder\"\r\n\"Ende\"\r\n1,1,\"spaet\"\r\n", F{{{11, 2}}, {}, {}}},
  };
}

TEST(WorksheetFileRead, MalformedFilesAreRefusedOrReadWithinTheGrid) {
  for (const ReadCase& c : read_cases()) {
    SCOPED_TRACE(c.what);
    // An empty optional means refused, which differs from a file that was read but has no records.
    EXPECT_EQ(read_worksheet_file(c.bytes), c.expected);
  }
}

TEST(WorksheetFileRead, ALaterRecordReplacesAnEarlierOne) {
  auto file = read_worksheet_file(kOneColumn + "2,1,\"erst\"\r\n1,1,\"oben\"\r\n2,1,\"dann\"\r\n\"Formelfelder\"\r\n"
                                               "2,1,\"(1,1)\"\r\n2,1,\">Wert<\"\r\n\"Ende\"\r\n");
  ASSERT_TRUE(file);
  CellSet set;
  NoProgress none;
  clear_for_loading(set, none);
  // Records are applied in file order and the last one for a cell wins. Texts and formulas are
  // stored apart: (2,1) ends with "dann" from the first part and the value tag from the second,
  // while (1,1) has no formula record and keeps the text tag from clearing.
  store_worksheet(set, *file, none);
  EXPECT_EQ(set.at(2, 1), (Cell{"dann", kValueTag}));
  EXPECT_EQ(set.at(1, 1), (Cell{"oben", kTextTag}));
}

TEST(WorksheetFileLoad, ClearingAndStoringShowTheirDots) {
  CellSet set = golden_sheet();
  CountingProgress clearing;
  clear_for_loading(set, clearing);
  EXPECT_EQ(clearing.dots_per_part, std::vector<int>{24});  // every fourth row
  for (int c = 1; c <= kLastColumn; ++c) {
    EXPECT_EQ(set.columns[c], (Column{0, 2, 0}));
    EXPECT_EQ(set.at(99, c), (Cell{" ", kTextTag}));
  }

  // 48 and 47 records lie on either side of a multiple of 24: two dots for the first part, one for
  // the second. The records of a part name the same cell, which shows that records are counted and
  // not cells.
  WorksheetFile file{{{11, 2}, {5, 0}}, std::vector<CellRecord>(48, {1, 2, "x"}), std::vector<CellRecord>(47, {1, 1, "y"})};
  CountingProgress storing;
  store_worksheet(set, file, storing);
  EXPECT_EQ(storing.dots_per_part, (std::vector<int>{2, 1}));  // every 24th record
  // The file has no column positions; storing works them out from the widths. The first column
  // starts at 3, the next at 3 + 11 = 14.
  EXPECT_EQ(set.columns[1], (Column{11, 2, 3}));
  EXPECT_EQ(set.columns[2], (Column{5, 0, 14}));
  EXPECT_EQ(set.columns[3], (Column{0, 2, 0}));
}

}  // namespace
