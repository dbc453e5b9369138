/*
 * Checks the starting state of the two sheets, the clearing of one and the exchange of both. The
 * sheet in use lies in working, the other in parked; exchange_sheets swaps them along with the
 * names, and frozen() and letter() then answer for the sheet entered. The cursor fields serve both
 * sheets, so an exchange has to fit them to the new one.
 */
#include "ui/state/sheet_ops.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/headless/headless_machine.h"
#include "ui/screen/sheet_view.h"

namespace {

struct Fixture {
  Fixture() : machine(std::filesystem::temp_directory_path()), s(machine) { initial_state(s); }
  // Members are initialised in the order declared, so machine must stand before s, which is built
  // on it.
  HeadlessMachine machine;
  State s;
};

// Width 0 marks a column as unused; only the widths change here, not the column starts.
void set_used_columns(CellSet& set, int n) {
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c].width = c <= n ? 11 : 0;
}

TEST(InitialState, BothSheetsEmptyWithSevenColumnsOfElevenAndTwoDecimals) {
  Fixture f;
  for (const CellSet* set : {&f.s.working, &f.s.parked}) {
    EXPECT_EQ(used_columns(*set), 7);
    // Six columns of 11 stand before column 7: 6 * 11 = 66, added to the first start, 3.
    EXPECT_EQ(set->columns[7].start, 3 + 66);
    EXPECT_EQ(set->columns[25].decimals, 2);
    EXPECT_EQ(set->columns[26].width, 0);
    EXPECT_EQ(set->at(99, 26), (Cell{std::string(11, ' '), ">Text<"}));
  }
  EXPECT_EQ(f.s.sheet_index(), 0);
  EXPECT_EQ(sheet_marker(f.s), cp437("[∙A∙]"));
  EXPECT_EQ(f.s.flags[0], SheetFlags{});
  EXPECT_EQ(f.s.flags[1], SheetFlags{});
}

TEST(ClearCurrentSheet, KeepsDecimalsAndTheOtherSheet) {
  Fixture f;
  f.s.working.columns[3].decimals = 5;
  f.s.working.columns[9].width = 4;
  f.s.working.at(4, 2) = {"abc        ", ">Text<"};
  f.s.parked.at(4, 2) = {"other      ", ">Text<"};
  f.s.names = {"X", "X.CAL"};
  f.s.current_flags() = {true, false};
  f.s.cursor_row = 40;
  clear_current_sheet(f.s);
  EXPECT_EQ(f.s.working.columns[3].decimals, 5);
  EXPECT_EQ(used_columns(f.s.working), 7);
  EXPECT_EQ(f.s.working.at(4, 2).display, std::string(11, ' '));
  EXPECT_EQ(f.s.parked.at(4, 2).display, "other      ");
  EXPECT_EQ(f.s.names, SheetNames{});
  EXPECT_EQ(f.s.current_flags(), (SheetFlags{false, true}));
  EXPECT_EQ(f.s.cursor_row, 1);
}

TEST(ExchangeSheets, CursorColumnStaysWithinTheNarrowerSheet) {
  Fixture f;
  set_used_columns(f.s.parked, 5);
  f.s.cursor_column = f.s.previous_column = 7;
  exchange_sheets(f.s);
  EXPECT_EQ(f.s.cursor_column, 5);
  EXPECT_EQ(f.s.previous_column, 5);
  EXPECT_EQ(f.s.letter(), 'B');
  EXPECT_EQ(used_columns(f.s.working), 5);
}

TEST(ExchangeSheets, CursorLeavesTheFrozenRowsOfTheEnteredSheet) {
  Fixture f;
  // Index 1 is sheet B, parked until the exchange. Row 2 would lie inside its three frozen rows,
  // so the cursor moves to the first free one, 3 + 1 = 4.
  f.s.frozen_rows[1] = 3;
  f.s.cursor_row = f.s.cursor_window_row = 2;
  exchange_sheets(f.s);
  EXPECT_EQ(f.s.frozen(), 3);
  EXPECT_EQ(f.s.cursor_window_row, 4);
  EXPECT_EQ(f.s.cursor_row, 4);
  EXPECT_EQ(f.s.previous_row, 4);
  EXPECT_EQ(f.s.previous_window_row, 4);
}

TEST(ExchangeSheets, TwiceGivesBackEverything) {
  Fixture f;
  f.s.working.at(3, 2) = {"      12.35", ">Wert<"};
  f.s.working.columns[2].decimals = 4;
  f.s.names = {"A1", "A1.CAL"};
  f.s.frozen_rows[0] = 2;
  f.s.parked.at(3, 2) = {"B-Text     ", ">Text<"};
  f.s.parked_names[1] = {"B1", "B1.TXT"};
  // Copied before the first exchange, since that overwrites both sheets in place.
  CellSet working = f.s.working;
  CellSet parked = f.s.parked;
  exchange_sheets(f.s);
  EXPECT_EQ(f.s.working.at(3, 2).display, "B-Text     ");
  EXPECT_EQ(f.s.names, (SheetNames{"B1", "B1.TXT"}));
  EXPECT_EQ(f.s.frozen(), 0);
  exchange_sheets(f.s);
  EXPECT_EQ(f.s.working, working);
  EXPECT_EQ(f.s.parked, parked);
  EXPECT_EQ(f.s.names, (SheetNames{"A1", "A1.CAL"}));
  EXPECT_EQ(f.s.frozen(), 2);
  EXPECT_EQ(f.s.letter(), 'A');
}

}  // namespace
