// Spreadsheet formulas back in the formula language: a formula entry only
// where it computes what the spreadsheet computes, otherwise the reason.
#include "engine/workbook/formula_back.h"

#include <gtest/gtest.h>

#include "engine/sheet/cell_format.h"
#include "platform/cp437.h"

namespace {

// Four columns of width 11: 2, 2, 0 and 3 decimals. A1 3, A2 4, A3 a
// text, A4 5, A5 empty; B1 a text that shows 7 from its second character,
// B2 1.5, B3 2, B4 the text of B1 again.
CellSet sheet() {
  CellSet cells;
  for (int c = 1; c <= 4; ++c) cells.columns[c] = {11, c == 3 ? 0 : c == 4 ? 3 : 2, 3 + 11 * (c - 1)};
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= kLastColumn; ++c) cells.at(r, c) = {std::string(11, ' '), kTextTag};
  auto number = [&](int r, int c, const char* n) {
    cells.at(r, c) = {format_number(n, cells.columns[c].decimals, 11, "").display, kValueTag};
  };
  auto text = [&](int r, int c, std::string t) {
    t = cp437(t);
    t.resize(11, ' ');
    cells.at(r, c) = {t, kTextTag};
  };
  number(1, 1, "3");
  number(2, 1, "4");
  text(3, 1, "Menge");
  number(4, 1, "5");
  text(1, 2, "│7 kg");
  number(2, 2, "1.5");
  number(3, 2, "2");
  text(4, 2, "│7 kg");
  return cells;
}

struct Case {
  const char* formula;
  CellPosition at;
  const char* entry;   // UTF-8; empty when the formula comes in as its value
  const char* reason;  // a part of the reason then
};

const Case kCases[] = {
    // Reordered where that changes no result; a - b is b * -1 + a.
    {"A1+B2*2", {9, 1}, "(2,2)*#2#+(1,1)", ""},
    {"(A1+A2)*2", {9, 1}, "(1,1)+(2,1)*#2#", ""},
    {"A1-B2*B3", {9, 1}, "(2,2)*(3,2)*#-1#+(1,1)", ""},
    {"A1^2/A2", {9, 1}, "(1,1)^#2#/(2,1)", ""},
    {"-A1^2", {9, 1}, "(1,1)*#-1#^#2#", ""},
    {"A1*-2", {9, 1}, "(1,1)*#-2#", ""},
    {"A1%", {9, 1}, "(1,1)/#100#", ""},
    {"ROUND(A1/3,2)", {9, 1}, "(1,1)/#3#", ""},
    {"ROUND(A1/3,0)", {9, 3}, "(1,1)/#3#", ""},
    {"A1+1.19000000000000000005", {9, 1}, "(1,1)+#1.19#", ""},
    // Range terms: SUM passes over texts at the start of the piece as the
    // range term does; PRODUCT needs numbers after its first.
    {"SUM(A1:A2)", {9, 1}, "(1,1+2,1)", ""},
    {"SUM(A3:A4)+A1", {9, 1}, "(3,1+4,1)+(1,1)", ""},
    {"A1+SUM(A1:A2)", {9, 1}, "(1,1+2,1)+(1,1)", ""},
    {"SUM(A2:B2)", {9, 1}, "(2,1+2,2)", ""},
    {"PRODUCT(A1:A2)", {9, 1}, "(1,1*2,1)", ""},
    {"SUM(A4)", {9, 1}, "(4,1)", ""},
    {"SUM(A1:A4)", {9, 1}, "(1,1+4,1)", ""},  // a text inside that shows 0 adds 0: the same
    {"SUM(B1:B3)", {9, 1}, "(1,2+3,2)", ""},
    // Conditionals, the export's forms of text cells and roots.
    {"IF(A1>A2,1,0)", {9, 1}, "[(1,1)]>[(2,1)]#1#;#0#", ""},
    {"IF(A1<=0,A1*2)", {9, 1}, "[(1,1)]<=[#0#](1,1)*#2#", ""},
    {"ROUND(IF(SUM(A1:A2)<>7,A1,-A2),2)", {9, 1}, "[(1,1+2,1)]<>[#7#](1,1);(2,1)*#-1#", ""},
    {"N(A3)+A1", {9, 1}, "(3,1)+(1,1)", ""},
    {"IF(ISNUMBER(B1),B1,7)+A1", {9, 1}, "(1,2)+(1,1)", ""},
    {"ROUND(IF(ISNUMBER(B1),B1,7),2)", {9, 1}, "(1,2)", ""},
    {"SQRT(MAX(0,A1))", {9, 1}, "(√1,1)", ""},
    {"SQRT(2)*A1", {9, 1}, "#√2#*(1,1)", ""},
    // Everything else comes in as its value, with its reason.
    {"AVERAGE(A1:A2)", {9, 1}, "", "the function AVERAGE"},
    {"(A1+A2)*(A4+B2)", {9, 1}, "", "no order of its terms"},
    {"A1/(A2+A4)", {9, 1}, "", "no order of its terms"},
    {"A100+1", {9, 1}, "", "A100 lies beyond the sheet"},
    {"E1+1", {9, 1}, "", "E1 lies beyond the sheet"},
    {"Tabelle2!A1", {9, 1}, "", "another worksheet"},
    {"SUM(A1:B2)", {9, 1}, "", "not one piece of a row or column"},
    {"SUM(B2:B4)", {9, 1}, "", "the text of B4 shows a number"},
    {"PRODUCT(A1:A5)", {9, 1}, "", "A3 is empty or a text"},
    {"ROUND(A1/3,1)", {9, 1}, "", "ROUND to 1 decimals in a column that shows 2"},
    {"A1+ROUND(A2,2)", {9, 1}, "", "ROUND inside the formula"},
    {"IF(A1>0,IF(A2>0,1,2),3)", {9, 1}, "", "a conditional stands only at the top"},
    {"IF(AND(A1>0,A2>0),1,0)", {9, 1}, "", "not one comparison"},
    {"IF(A1>0,SUM(A1:A2),0)", {9, 1}, "", "only that one may hold a range"},
    {"A1>A2", {9, 1}, "", "a comparison outside IF"},
    {"A1&\"x\"", {9, 1}, "", "texts joined with &"},
    {"A3*2", {9, 1}, "", "A3 holds a text"},
    {"A1+1234567.891", {9, 1}, "", "needs more than 10 characters"},
    {"A1+TRUE", {9, 1}, "", "the logical value TRUE"},
    {"SQRT(A1+A2)", {9, 1}, "", "a root of something other than a cell or a constant"},
    {"A1+A2+A1+A2+A1+A2+A1+A2+A1+A2+A1+A2+A1+A2+A1+A2", {9, 1}, "", "more than the 71 of a formula"},
    {"SUM(A1:A2", {9, 1}, "", "no formula a reader here understands"},
};

TEST(FormulaBack, EntryWhereExactReasonOtherwise) {
  const CellSet cells = sheet();
  for (const Case& c : kCases) {
    EntryTranslation t = formula_entry(c.formula, cells, c.at);
    EXPECT_EQ(t.entry, cp437(c.entry)) << c.formula << ": " << t.reason;
    if (*c.reason) {
      EXPECT_NE(t.reason.find(c.reason), std::string::npos) << c.formula << ": " << t.reason;
    }
  }
}

}  // namespace
