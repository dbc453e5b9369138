// A workbook's worksheet as a worksheet file: places, widths, decimals,
// box lines, texts, and what could not come over named.
#include "engine/workbook/workbook_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp437.h"

namespace {

// Leaves the kind at its default, which text() below has to override. Decimals of -1 stand for a
// cell without a number format.
ContentCell number(int r, int c, double v, int decimals = 2, std::string formula = {}) {
  ContentCell cell;
  cell.row = r;
  cell.column = c;
  cell.value = v;
  cell.decimals = decimals;
  cell.formula = std::move(formula);
  return cell;
}

ContentCell text(int r, int c, std::string t) {
  ContentCell cell;
  cell.row = r;
  cell.column = c;
  cell.kind = ContentCell::Kind::text;
  cell.text = std::move(t);
  return cell;
}

// Returns the first matching record's text. A cell without a record and one with an empty text
// both give an empty string, so a mistyped position in a test looks like an empty cell.
std::string display(const ImportedSheet& s, int r, int c) {
  for (const CellRecord& d : s.file.display_records)
    if (d.row == r && d.column == c) return d.text;
  return {};
}
std::string entry(const ImportedSheet& s, int r, int c) {
  for (const CellRecord& d : s.file.formula_records)
    if (d.row == r && d.column == c) return d.text;
  return {};
}
size_t count(const ImportedSheet& s, ImportNote::Kind kind) {
  return static_cast<size_t>(std::count_if(s.notes.begin(), s.notes.end(), [&](auto& n) { return n.kind == kind; }));
}

// The padding is 0.7109375, so 11.7109375 comes back as 11 and 5.7109375 as 5. The 1.5 column
// holds a cell with 2 decimals and needs 2 + 3 = 5 characters, which gives the one widened note.
TEST(WorkbookImport, WidthsInvertTheExportsPadding) {
  ContentSheet sheet;
  sheet.widths = {11.7109375, 5.7109375, 8.43, 1.5};
  sheet.cells.clear();
  for (ContentCell& c : std::vector<ContentCell>{number(1, 4, 1)}) sheet.add(std::move(c));
  ImportedSheet s = import_sheet({&sheet, nullptr});
  // 8.43, the usual default, is 8 characters; a column too narrow for its
  // decimals is widened, and said.
  EXPECT_EQ(s.file.columns, (std::vector<ColumnLine>{{11, 2}, {5, 2}, {8, 2}, {5, 2}}));
  EXPECT_EQ(count(s, ImportNote::Kind::widened), 1u);
}

// Column 1 has formats of 1, 3 and 3 decimals, so 3 wins and 1.5 is shown as 1.500. In column 2
// neither cell has a format: 7 carries no decimals and 0.125 carries three, so the column gets 3.
// A box line takes the lead position and leaves the other ten of the 11 characters to the number.
TEST(WorkbookImport, DecimalsMostCellsShowAndBoxLines) {
  ContentSheet sheet;
  sheet.widths = {11.7109375, 11.7109375};
  sheet.cells.clear();
  for (ContentCell& c : std::vector<ContentCell>{number(1, 1, 1.5, 1), number(2, 1, 2.25, 3), number(3, 1, 4, 3), number(1, 2, 7, -1),
                 number(2, 2, 0.125, -1)}) sheet.add(std::move(c));
  sheet.cells[0].left_line = WorkbookCell::LeftLine::single;
  sheet.cells[1].left_line = WorkbookCell::LeftLine::double_line;
  ImportedSheet s = import_sheet({&sheet, nullptr});
  ASSERT_EQ(s.file.columns.size(), 2u);
  EXPECT_EQ(s.file.columns[0].decimals, 3);
  // Without a number format: the most decimals the typed numbers carry.
  EXPECT_EQ(s.file.columns[1].decimals, 3);
  EXPECT_EQ(count(s, ImportNote::Kind::decimals), 1u);
  EXPECT_EQ(display(s, 1, 1), cp437("│     1.500"));
  EXPECT_EQ(display(s, 2, 1), cp437("║     2.250"));
  EXPECT_EQ(entry(s, 1, 1), kValueTag);
}

TEST(WorkbookImport, TextsStandInsCutsAndCellsOutside) {
  ContentSheet sheet;
  sheet.widths = {5.7109375};
  sheet.cells.clear();
  for (ContentCell& c : std::vector<ContentCell>{text(1, 1, "Öl \"x\""), text(2, 1, "Preisliste"), text(3, 1, "─┬─")}) sheet.add(std::move(c));
  sheet.add(number(120, 1, 1));
  sheet.add(text(2, 30, "weit"));
  sheet.add(number(4, 3, 1));  // beyond the sheet's one column
  ImportedSheet s = import_sheet({&sheet, nullptr});
  EXPECT_EQ(display(s, 1, 1), cp437("Öl 'x"));
  EXPECT_EQ(display(s, 2, 1), "Preis");
  EXPECT_EQ(display(s, 3, 1), cp437("─┬─  "));
  EXPECT_EQ(count(s, ImportNote::Kind::stand_in), 2u);  // the two quotes
  EXPECT_EQ(count(s, ImportNote::Kind::cut), 2u);
  EXPECT_EQ(s.outside, 2u);
}

// An entry from the hidden sheet is kept only while it still translates to the formula in the same
// cell. Rows 1 and 2 match, which preserves the range and the spelling .5 that the spreadsheet
// formula no longer shows. Row 3 holds a product but the formula now divides, so the formula wins.
// The translated count of 3 includes the 2 taken entries.
TEST(WorkbookImport, TheExportsEntryWhileItsFormulaIsUnchanged) {
  ContentSheet sheet;
  sheet.widths = {11.7109375, 11.7109375};
  sheet.cells.clear();
  for (ContentCell& c : std::vector<ContentCell>{number(1, 1, 2, 2), number(2, 1, 3, 2), number(1, 2, 6, 2, "ROUND(A1*A2,2)"),
                 number(2, 2, 0.5, 2, "ROUND(0.5,2)"), number(3, 2, 1, 2, "ROUND(A1/A2,2)")}) sheet.add(std::move(c));
  ContentSheet entries;
  entries.hidden = true;
  entries.cells.clear();
  for (ContentCell& c : std::vector<ContentCell>{text(1, 2, "(1,1*2,1)"), text(1, 26, std::string(kEntriesMarker) + "Blatt"),
                   number(2, 26, 2, -1), text(2, 2, "#.5#"), text(3, 2, "(1,1)*(2,1)")}) entries.add(std::move(c));
  // The name has to be set before the book is built, because the book receives copies of both
  // sheets; it matches the name behind the marker in the entries.
  sheet.name = "Blatt";
  WorkbookContent book{{sheet, entries}};
  std::vector<ImportableSheet> sheets = importable_sheets(book);
  ASSERT_EQ(sheets.size(), 1u);
  ASSERT_NE(sheets[0].entries, nullptr);
  ImportedSheet s = import_sheet(sheets[0]);
  EXPECT_EQ(entry(s, 1, 2), "(1,1*2,1)");  // a product range, which the export writes as a chain
  EXPECT_EQ(entry(s, 2, 2), "#.5#");
  EXPECT_EQ(entry(s, 3, 2), "(1,1)/(2,1)");  // changed in the spreadsheet: translated
  EXPECT_EQ(s.formulas, 3);
  EXPECT_EQ(s.translated, 3);
  EXPECT_EQ(s.taken, 2);
}

}  // namespace
