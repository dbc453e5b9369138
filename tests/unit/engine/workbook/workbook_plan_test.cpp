// Formulas in the spreadsheet's words, and what each cell becomes in a
// workbook. That the spreadsheet computes the program's values is checked
// by LibreOffice itself (tests/tool/xlsx_test.py); these cases pin the
// translations that show each rule.
#include "engine/workbook/workbook_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/formula/formula_check.h"
#include "platform/cp437.h"
#include "engine/sheet/cell_format.h"

namespace {

std::string blank(int w = 11) { return std::string(static_cast<size_t>(w), ' '); }

// Seven empty columns of width 11 with 2 decimals; column 3 has none.
CellSet new_sheet() {
  CellSet cells;
  for (int c = 1; c <= 7; ++c) cells.columns[c] = {11, c == 3 ? 0 : 2, 3 + 11 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) cells.at(r, c) = {blank(), kTextTag};
  return cells;
}

void put_number(CellSet& cells, int r, int c, const char* number) {
  cells.at(r, c) = {format_number(number, cells.columns[c].decimals, 11, blank()).display, kValueTag};
}
void put_text(CellSet& cells, int r, int c, std::string text) {
  text = cp437(text);
  text.resize(11, ' ');
  cells.at(r, c) = {text, kTextTag};
}
void put_formula(CellSet& cells, int r, int c, const char* formula) {
  cells.at(r, c) = {dotted_display(cells.at(r, c).display, 11), cp437(formula)};
}

// Column 1: 3, 4, heading texts in rows 5 and 6, 2 and a text that shows 7
// below them, 5 in row 9. Row 10: a text, 1.5, 2, "x", 0.5.
CellSet sample() {
  CellSet cells = new_sheet();
  put_number(cells, 1, 1, "3");
  put_number(cells, 2, 1, "4");
  put_text(cells, 5, 1, "Menge");
  put_text(cells, 6, 1, "─────");
  put_number(cells, 7, 1, "2");
  put_text(cells, 8, 1, "│7 kg");
  put_number(cells, 9, 1, "5");
  put_text(cells, 10, 1, "Zeile");
  put_number(cells, 10, 2, "1.5");
  put_number(cells, 10, 3, "2");
  put_text(cells, 10, 4, "x");
  put_number(cells, 10, 5, "0.5");
  return cells;
}

TEST(FormulaTranslate, EveryElementOfTheLanguage) {
  struct Case {
    const char* formula;
    const char* spreadsheet;
  };
  const Case cases[] = {
      // Left to right: brackets where the spreadsheet's precedence would differ.
      {"(1,1)+(2,1)*#2#", "ROUND((A1+A2)*2,2)"},
      {"#10#-#2#*#3#", "ROUND((10-2)*3,2)"},
      {"(1,1)*#2#+(2,1)", "ROUND(A1*2+A2,2)"},
      {"(1,1)-(2,1)-#1#", "ROUND(A1-A2-1,2)"},
      {"(1,1)/(2,1)^#2#", "ROUND((A1/A2)^2,2)"},
      {"(1,1)^#2#^#3#", "ROUND((A1^2)^3,2)"},
      // Constants as the evaluator reads them, root constants, root references.
      {"#-1.5#*(1,1)-#-2#", "ROUND((-1.5)*A1-(-2),2)"},
      {"#.5#+#3.#", "ROUND(0.5+3,2)"},
      {"#√2#*#2#", "ROUND(SQRT(2)*2,2)"},
      {"(√2,1)+#1#", "ROUND(SQRT(MAX(0,A2))+1,2)"},
      // A text reads the number it shows from its second character on.
      {"(5,1)+(8,1)+(50,1)", "ROUND(N(A5)+IF(ISNUMBER(A8),A8,7)+N(A50),2)"},
      {"(01,1)+(1,01)", "ROUND(A1+A1,2)"},
      // Ranges: a sum passes over texts by itself; the other operators
      // start at the first cell that is no text and take every later one.
      {"(5,1+7,1)", "ROUND(SUM(A5:A7),2)"},
      {"(5,1+9,1)", "ROUND(A7+IF(ISNUMBER(A8),A8,7)+A9,2)"},
      {"(1,1+2,1)/#2#", "ROUND(SUM(A1:A2)/2,2)"},
      {"(5,1*9,1)", "ROUND(A7*IF(ISNUMBER(A8),A8,7)*A9,2)"},
      {"(5,1-9,1)", "ROUND(A7-IF(ISNUMBER(A8),A8,7)-A9,2)"},
      {"(1,1/2,1)", "ROUND(A1/A2,2)"},
      {"(1,1^2,1)", "ROUND(A1^A2,2)"},
      {"(10,1^10,3)", "ROUND(B10^C10,2)"},
      {"(10,1+10,5)", "ROUND(SUM(A10:E10),2)"},
      {"(10,1*10,5)", "ROUND(B10*C10*N(D10)*E10,2)"},
      {"(5,1*6,1)+#5#", "ROUND(0+5,2)"},
      // Conditionals: every spelling of the comparisons, the missing else part.
      {"[(1,1)]>[(2,1)]#1#;#0#", "ROUND(IF(A1>A2,1,0),2)"},
      {"[(1,1)]<[(2,1)]#1#;#0#", "ROUND(IF(A1<A2,1,0),2)"},
      {"[(1,1)]=[(2,1)]#1#;#0#", "ROUND(IF(A1=A2,1,0),2)"},
      {"[(1,1)]><[(2,1)]#1#;#0#", "ROUND(IF(A1<>A2,1,0),2)"},
      {"[(1,1)]<>[(2,1)]#1#;#0#", "ROUND(IF(A1<>A2,1,0),2)"},
      {"[(1,1)]>=[(2,1)]#1#;#0#", "ROUND(IF(A1>=A2,1,0),2)"},
      {"[(1,1)]=>[(2,1)]#1#;#0#", "ROUND(IF(A1>=A2,1,0),2)"},
      {"[(1,1)]<=[(2,1)]#1#;#0#", "ROUND(IF(A1<=A2,1,0),2)"},
      {"[(1,1)]=<[(2,1)]#1#;#0#", "ROUND(IF(A1<=A2,1,0),2)"},
      {"[(1,1)]>[#0#](1,1)", "ROUND(IF(A1>0,A1,0),2)"},
      {"[(5,1+7,1)]>[#10#](1,1)+(2,1)*#2#;#-1#", "ROUND(IF(SUM(A5:A7)>10,(A1+A2)*2,(-1)),2)"},
  };
  CellSet cells = sample();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    put_formula(cells, 20, 1, c.formula);
    ASSERT_EQ(check_formula(cells.at(20, 1).formula, cells).fault, 0);
    auto translated = translate_formula(cells, 20, 1);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->formula, c.spreadsheet);
    EXPECT_TRUE(translated->read_later.empty());
  }
}

TEST(FormulaTranslate, RoundsAsTheColumnShows) {
  CellSet cells = sample();
  put_formula(cells, 1, 3, "#7#/#2#");
  EXPECT_EQ(translate_formula(cells, 1, 3)->formula, "ROUND(7/2,0)");
}

TEST(FormulaTranslate, NamesTheFormulaCellsReadBeforeTheyAreCalculated) {
  CellSet cells = sample();
  put_formula(cells, 12, 2, "(13,2)+(12,3)+(12,1)+(11,2)+(1,1)");  // later, later, earlier, earlier, number
  put_formula(cells, 13, 2, "#1#");
  put_formula(cells, 12, 3, "#2#");
  put_formula(cells, 12, 1, "#3#");
  put_formula(cells, 11, 2, "#4#");
  auto later = translate_formula(cells, 12, 2)->read_later;
  EXPECT_EQ(later, (std::vector<CellPosition>{{13, 2}, {12, 3}}));
  put_formula(cells, 14, 2, "(14,2)+#1#");  // itself: its previous result
  EXPECT_EQ(translate_formula(cells, 14, 2)->read_later, (std::vector<CellPosition>{{14, 2}}));
  put_formula(cells, 15, 2, "(11,2+16,2)");  // a range over itself and below
  put_formula(cells, 16, 2, "#5#");
  EXPECT_EQ(translate_formula(cells, 15, 2)->read_later, (std::vector<CellPosition>{{15, 2}, {16, 2}}));
}

TEST(WorkbookPlan, WhatEachCellBecomes) {
  CellSet cells = sample();
  cells.at(1, 1).display[0] = static_cast<char>(0xBA);  // a box line before the number: a left border
  put_formula(cells, 2, 2, "(1,1)*#2#");
  cells.at(2, 2).display = format_number("6", 2, 11, blank()).display;
  put_formula(cells, 3, 2, "(FEHLER)+#1#");
  put_formula(cells, 4, 2, "(1,1)*#1000000000#");
  cells.at(4, 2).display = cp437("≈") + "  000000.00";
  put_formula(cells, 5, 2, "(1,26)+#1#");  // refused by the check: column 26 is never used
  put_formula(cells, 6, 2, "(1,1)/(3,1)");   // a division by zero
  cells.at(6, 2).display = cp437("≈") + "       0.00";
  put_formula(cells, 7, 2, "#-1#^#0.5#");    // an invalid power
  cells.at(7, 2).display = cp437("≈") + "       0.00";

  WorksheetPlan plan = plan_worksheet(cells, "KASSE");
  EXPECT_EQ(plan.name, "KASSE");
  ASSERT_EQ(plan.columns.size(), 7u);
  EXPECT_EQ(plan.columns[2].decimals, 0);

  auto find = [&](int r, int c) -> const WorkbookCell* {
    for (const WorkbookCell& cell : plan.cells)
      if (cell.at == CellPosition{r, c}) return &cell;
    return nullptr;
  };
  using K = WorkbookCell::Kind;
  ASSERT_TRUE(find(1, 1));
  EXPECT_EQ(find(1, 1)->kind, K::number);
  EXPECT_EQ(find(1, 1)->value, 3.0);
  EXPECT_EQ(find(1, 1)->left_line, WorkbookCell::LeftLine::double_line);
  EXPECT_EQ(find(2, 1)->left_line, WorkbookCell::LeftLine::none);
  EXPECT_EQ(find(2, 2)->kind, K::formula);
  EXPECT_EQ(find(2, 2)->text, "ROUND(A1*2,2)");
  EXPECT_EQ(find(2, 2)->value, 6.0);
  EXPECT_EQ(find(3, 2)->kind, K::error);
  EXPECT_EQ(find(3, 2)->text, "(FEHLER)+#1#");
  // A result the cell cannot show keeps its formula, with the result the
  // spreadsheet computes, or its error value.
  EXPECT_EQ(find(4, 2)->kind, K::formula);
  EXPECT_EQ(find(4, 2)->text, "ROUND(A1*1000000000,2)");
  EXPECT_EQ(find(4, 2)->value, 3e9);
  EXPECT_EQ(find(4, 2)->error_value, nullptr);
  EXPECT_EQ(find(6, 2)->kind, K::formula);
  EXPECT_STREQ(find(6, 2)->error_value, "#DIV/0!");
  EXPECT_STREQ(find(7, 2)->error_value, "#NUM!");
  EXPECT_EQ(find(5, 2)->kind, K::number);
  EXPECT_EQ(find(6, 1)->kind, K::text);
  EXPECT_EQ(find(6, 1)->text, "─────");  // UTF-8, without the blanks that fill the cell
  EXPECT_EQ(find(8, 1)->text, "│7 kg");
  EXPECT_EQ(find(3, 1), nullptr);  // blank cells are left out

  using N = WorkbookNote::Kind;
  std::vector<std::tuple<N, CellPosition, std::string>> notes;
  for (const WorkbookNote& n : plan.notes) notes.emplace_back(n.kind, n.at, n.shows);
  EXPECT_EQ(notes, (std::vector<std::tuple<N, CellPosition, std::string>>{{N::error_mark, {3, 2}, ""},
                                                                         {N::does_not_fit, {4, 2}, "3000000000"},
                                                                         {N::not_translated, {5, 2}, ""},
                                                                         {N::does_not_fit, {6, 2}, "#DIV/0!"},
                                                                         {N::does_not_fit, {7, 2}, "#NUM!"}}));
}

TEST(WorkbookPlan, WorksheetNamesKeepTheSpreadsheetsRules) {
  const std::vector<std::string> stems = {"KASSE", "kasse", "A[1]:*?/\\", "'Q'", "", cp437("BÜRO"),
                                          std::string(40, 'x')};
  EXPECT_EQ(worksheet_names(stems), (std::vector<std::string>{"KASSE", "kasse (2)", "A_1______", "_Q_", "Sheet", "BÜRO",
                                                              std::string(31, 'x')}));
}

}  // namespace
