// Sorting from the row and column menu: the two row fields and the order,
// their refusals and cancels, the recalculation before the sort, the date
// check and the references that follow the sorted rows.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness.h"
#include "ui/menus/row_column_menu.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

void column_cursor(Session& s, int column) { s.state.cursor_column = s.state.previous_column = column; }

TEST(Sort, ThePromptNamesTheColumnAndAsksForTwoRowsAndTheOrder) {
  struct PromptCase {
    const char* code;
    const char* title;
  };
  for (PromptCase c : {PromptCase{"SS", "  Spalte  2  sortieren:"}, PromptCase{"ZS", "  Tabelle nach Spalte  2  sortieren:"}}) {
    Session s;
    s.run("");
    column_cursor(s, 2);
    s.call(std::string(c.code) + "<Enter><snap>3<Enter>9<Enter><snap><Esc>", row_column_menu);
    const Video& rows = s.machine.snapshots().at(0);
    std::string title = c.title;
    EXPECT_EQ(rows.text(24, 1, 54), title + std::string(54 - title.size(), ' ')) << c.code;
    EXPECT_EQ(rows.text(24, 55, 15), "(Esc) = Abbruch") << c.code;
    EXPECT_EQ(rows.text(25, 1, 80), "  Von Zeile ____ bis Zeile ____" + std::string(49, ' ')) << c.code;
    EXPECT_EQ(rows.at(25, 1).attr, bar_colours(s.state));
    EXPECT_EQ(rows.at(25, 13).attr, cell_colours(s.state));
    EXPECT_EQ(rows.at(25, 28).attr, cell_colours(s.state));
    EXPECT_EQ(rows.cursor.col, 14);

    const Video& order = s.machine.snapshots().at(1);
    EXPECT_EQ(order.text(25, 1, 80),
              "  Von Zeile _3__ bis Zeile _9__        Sortierordnung:  Zahlen  Text  Datum     ") << c.code;
    EXPECT_EQ(order.at(25, 40).attr, highlight_colours(s.state));
    for (int col : {57, 65, 71}) EXPECT_EQ(order.at(25, col).attr, key_colours(s.state)) << col;
    EXPECT_EQ(order.at(25, 58).attr, highlight_colours(s.state));
    EXPECT_FALSE(order.cursor.visible);
    // Esc at the order: nothing sorted, the sheet marker is back on row 24.
    EXPECT_FALSE(s.state.current_flags().modified) << c.code;
    EXPECT_EQ(s.text(24, 2, 6), "[∙A∙] ");
  }
}

struct DialogueCase {
  const char* keys;  // after "SS<Enter>"
  int beeps;
  bool sorted;
};

TEST(Sort, RowsInsideTheFrozenRowsOrNotAfterTheFirstAreAskedAgainAndEscCancels) {
  const std::vector<DialogueCase> cases = {
      {"3<Enter><snap><Esc>", 1, false},         // row 3 is frozen: the field is asked again
      {"3<Enter>4<Enter>10<Enter>T", 1, true},
      {"10<Enter>10<Enter>9<Enter><Esc>", 2, false},  // the last row must come after the first
      {"4<Enter>10<Enter>xq<Enter>T", 0, true},  // other keys at the order are ignored silently
      {"4<Enter>10<Enter>d", 0, false},          // texts are no dates: told, nothing sorted
      {"<Esc>", 0, false},
      {"<Enter>", 0, false},
      {"0<Enter>", 0, false},
      {"00<Enter>", 0, false},
      {"4<Enter><Esc>", 0, false},
      {"4<Enter>0<Enter>", 0, false},
      {"4<Enter>10<Enter><Esc>", 0, false},
  };
  for (const DialogueCase& c : cases) {
    Session s;
    s.run("");
    s.state.frozen_rows[0] = 3;
    s.state.cursor_row = s.state.previous_row = 4;
    s.state.cursor_window_row = s.state.previous_window_row = 4;
    put_text(s, 4, 1, "zehn");
    put_text(s, 10, 1, "acht");
    CellSet before = s.state.working;
    int beeps = s.machine.beeps();
    s.call(std::string("SS<Enter>") + c.keys + "<snap>x", row_column_menu);
    bool invalid_date = std::string_view(c.keys).ends_with("d");
    if (std::string_view(c.keys).starts_with("3<Enter><snap>")) {
      EXPECT_EQ(s.machine.snapshots().at(0).text(25, 13, 4), "____");  // drawn again, empty
    }
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps + (invalid_date ? 1 : 0)) << c.keys;
    if (c.sorted) {
      EXPECT_EQ(shown(s, 4, 1), "") << c.keys;
      EXPECT_EQ(shown(s, 10, 1), "zehn") << c.keys;
    } else {
      EXPECT_EQ(s.state.working, before) << c.keys;
    }
    // A sort that got its order has marked the sheet, also when it sorted nothing.
    EXPECT_EQ(s.state.current_flags().modified, c.sorted || invalid_date) << c.keys;
  }
}

TEST(Sort, AnInvalidDateIsToldWithItsRowAndNothingIsSorted) {
  for (const char* code : {"SS", "ZS"}) {
    Session s;
    s.run("");
    put_text(s, 2, 1, "31.12.92");
    put_text(s, 3, 1, "  29.2.1993");
    put_text(s, 4, 1, "1.1.1993");
    CellSet before = s.state.working;
    s.call(std::string(code) + "<Enter>2<Enter>4<Enter>D<snap>x", row_column_menu);
    const Video& v = s.machine.snapshots().at(0);
    std::string message = " ungültiges Datum in Zeile 3: '29.2.1993' ";
    EXPECT_EQ(box_message(v, message), message) << code;
    EXPECT_EQ(cp437_to_utf8(v.text(25, 1, 80)),
              "   Ich lese, sortiere und schreibe die Daten zurück  ..." + std::string(24, ' '))
        << code;
    EXPECT_EQ(s.state.working, before) << code;
  }
}

TEST(Sort, DatesSortByYearMonthAndDay) {
  Session s;
  s.run("");
  put_text(s, 2, 1, "15.06.93");
  put_text(s, 3, 1, "29.2.1992");
  put_text(s, 4, 1, "1.1.1993");
  put_text(s, 5, 1, "31.12.92");
  s.call("ZS<Enter>2<Enter>5<Enter>d", row_column_menu);
  std::vector<std::string> after;
  for (int r = 2; r <= 5; ++r) after.push_back(shown(s, r, 1));
  EXPECT_EQ(after, (std::vector<std::string>{"29.2.1992", "31.12.92", "1.1.1993", "15.06.93"}));
}

TEST(Sort, TheSheetIsRecalculatedFirstAndAnErrorMarkCancels) {
  Session s;
  s.run("");
  put_number(s, 1, 1, "5");
  put_formula(s, 2, 1, "(1,1)*#3#");  // 15 once calculated: sorts after 9
  put_number(s, 3, 1, "9");
  s.call("SS<Enter>1<Enter>3<Enter>Z", row_column_menu);
  EXPECT_EQ(shown(s, 1, 1), "5.00");
  EXPECT_EQ(shown(s, 2, 1), "9.00");
  EXPECT_EQ(shown(s, 3, 1), "15.00");
  EXPECT_EQ(s.state.working.at(3, 1).formula, "(1,1)*#3#");
  EXPECT_TRUE(s.state.current_flags().calculated);

  Session stop;
  stop.run("");
  put_number(stop, 1, 1, "5");
  put_number(stop, 2, 1, "1");
  put_formula(stop, 20, 2, "(FEHLER)+(1,1)");
  stop.call("SS<Enter>1<Enter>2<Enter>Z<snap>x", row_column_menu);
  std::string message = "  'FEHLER' in Zelle  20,2  ";
  EXPECT_EQ(box_message(stop.machine.snapshots().at(0), message), message);
  EXPECT_EQ(shown(stop, 1, 1), "5.00");
  EXPECT_TRUE(stop.state.current_flags().modified);
}

TEST(Sort, AColumnSortByNumbersRedirectsTheReferencesToItsCells) {
  Session s;
  s.run("");
  put_number(s, 2, 1, "7");
  put_text(s, 3, 1, "Text");
  put_number(s, 4, 1, "3");
  put_text(s, 5, 1, "");
  put_text(s, 2, 2, "bleibt");
  put_formula(s, 10, 3, "(2,1)+(4,1)");
  s.call("SS<Enter>2<Enter>5<Enter>z", row_column_menu);
  std::vector<std::string> after;
  for (int r = 2; r <= 5; ++r) after.push_back(shown(s, r, 1));
  EXPECT_EQ(after, (std::vector<std::string>{"Text", "", "3.00", "7.00"}));
  EXPECT_EQ(shown(s, 2, 2), "bleibt");
  EXPECT_EQ(s.state.working.at(10, 3).formula, "(5,1)+(4,1)");
  EXPECT_EQ(shown(s, 10, 3), "10.00");  // the formula's result is unchanged
  EXPECT_TRUE(s.state.current_flags().calculated);
}

TEST(Sort, ATextSortLeavesTheReferencesAndTheResultsAreNoLongerUpToDate) {
  Session s;
  s.run("");
  put_text(s, 2, 1, "Birne");
  put_text(s, 3, 1, "apfel");
  put_text(s, 4, 1, "Apfel");
  put_formula(s, 10, 1, "(2,1)");
  s.call("SS<Enter>2<Enter>4<Enter>t", row_column_menu);
  EXPECT_EQ(shown(s, 2, 1), "Apfel");
  EXPECT_EQ(shown(s, 3, 1), "Birne");
  EXPECT_EQ(shown(s, 4, 1), "apfel");
  EXPECT_EQ(s.state.working.at(10, 1).formula, "(2,1)");
  EXPECT_FALSE(s.state.current_flags().calculated);
}

// The check the lead makes by hand: five numbers sorted by whole rows, their
// names travel with them, and the sum below them is still right.
TEST(Sort, ATableSortedByNumbersKeepsItsRowsAndItsSum) {
  Session s;
  s.run("40<Enter><Down>10<Enter><Down>50<Enter><Down>20<Enter><Down>30<Enter><Down>(1,1+5,1)<Enter>");
  const char* names[] = {"vierzig", "zehn", "fünfzig", "zwanzig", "dreißig"};
  for (int r = 1; r <= 5; ++r) put_text(s, r, 2, names[r - 1]);
  s.run("<Alt-C><Home><Up><Up><Up><Up><Up>");
  ASSERT_EQ(s.state.cursor_row, 1);
  ASSERT_EQ(shown(s, 6, 1), "150.00");
  s.run("<F8><F5>ZS<Enter>1<Enter>5<Enter>Z<snap>x<F8><Alt-C>");
  // The range term over the sorted rows cannot follow: it is told and left.
  std::string message = " Achtung: Summenbefehl in '6,1': (1,1+5,1) wurde nicht angepaßt ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  const char* sorted[][2] = {{"10.00", "zehn"}, {"20.00", "zwanzig"}, {"30.00", "dreißig"}, {"40.00", "vierzig"},
                             {"50.00", "fünfzig"}};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(shown(s, r, 1), sorted[r - 1][0]) << r;
    EXPECT_EQ(shown(s, r, 2), sorted[r - 1][1]) << r;
  }
  EXPECT_EQ(s.state.working.at(6, 1).formula, "(1,1+5,1)");
  EXPECT_EQ(shown(s, 6, 1), "150.00");
  EXPECT_EQ(s.text(2, 3, 22), "      10.00zehn       ");
  EXPECT_EQ(s.text(24, 2, 5), "[∙A∙]");
}

// A conditional that starts with a range term over the sorted rows: the term
// is told and left, its plain references still follow their data.
TEST(Sort, AConditionalStartingWithARangeTermStillRedirectsItsReferences) {
  Session s;
  s.run("<Right>");
  const char* keys[] = {"2", "1", "2", "1", "2", "1"};
  for (int r = 2; r <= 7; ++r) {
    put_number(s, r, 1, std::to_string(10 * r));
    put_number(s, r, 2, keys[r - 2]);
  }
  put_formula(s, 10, 1, "[(2,2+7,2)]>[#0#](2,2);(7,1)");
  s.call("ZS<Enter>2<Enter>7<Enter>Z<snap>x", row_column_menu);
  std::string message = " Achtung: Summenbefehl in '10,1': [(2,2+7,2) wurde nicht angepaßt ";
  EXPECT_EQ(box_message(s.machine.snapshots().at(0), message), message);
  EXPECT_EQ(formula_at(s, 10, 1), "[(2,2+7,2)]>[#0#](5,2);(4,1)");
  // Row 5 now holds the old row 2, row 4 the old row 7.
  EXPECT_EQ(shown(s, 5, 1), "20.00");
  EXPECT_EQ(shown(s, 4, 1), "70.00");
  EXPECT_EQ(shown(s, 10, 1), "2.00");
}

}  // namespace
