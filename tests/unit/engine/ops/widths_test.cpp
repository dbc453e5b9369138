/*
 * Checks the rules of the width editor: narrowing and widening the selected column, walking
 * between columns, changing decimals and drawing the labels. The rules work on a ColumnTable,
 * where width 0 ends the used columns, and on a selection whose x has to match the widths before
 * it. The last column balances changes to the others, so that a full line still ends at screen
 * column 79. Tables of cases cover the single rules; a random sequence of keys then checks what
 * must hold after every step.
 */
#include "engine/ops/widths.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace {

using Widths = std::vector<int>;

// Used columns of these widths, 2 decimals everywhere (as at program start).
ColumnTable layout(const Widths& widths) {
  // Starting from zeros, every column after the given widths has width 0 and counts as unused,
  // although its decimals are set.
  ColumnTable t{};
  for (int c = 1; c <= kMaxUsedColumns; ++c) t[c].decimals = 2;
  for (size_t i = 0; i < widths.size(); ++i) t[i + 1].width = widths[i];
  return t;
}

Widths widths_of(const ColumnTable& t) {
  Widths w;
  // Stops at the first width of 0, so a used column behind a gap would not be seen.
  for (int c = 1; c <= kLastColumn && t[c].width > 0; ++c) w.push_back(t[c].width);
  return w;
}

// Column c selected, its x where the widths before it put it.
WidthSelection selected(const ColumnTable& t, int c) {
  // The loop below adds the width of each column it leaves: in the start layout column 3 begins 22
  // positions after column 1.
  WidthSelection sel{1, kFirstCellScreenColumn};
  while (sel.column < c) sel.x += t[sel.column++].width;
  return sel;
}

std::string show(const Widths& w) {
  std::ostringstream os;
  for (int x : w) os << x << ' ';
  return os.str();
}

// Seven columns of 11 fill 77 positions, from screen column 3 to 79, so there is no room left.
const Widths kStart{11, 11, 11, 11, 11, 11, 11};

struct Decimals {
  int column, value;
};

struct Case {
  const char* name;
  Widths before;
  int column;
  Widths after;
  bool changed = true;
  std::vector<Decimals> decimals = {};
};

// The rule is narrow_column or widen_column; both return whether they changed the layout, and a
// refused change must leave all widths as they were.
void check(const Case& c, bool (*rule)(ColumnTable&, const WidthSelection&)) {
  ColumnTable t = layout(c.before);
  for (Decimals d : c.decimals) t[d.column].decimals = d.value;
  EXPECT_EQ(rule(t, selected(t, c.column)), c.changed) << c.name;
  EXPECT_EQ(show(widths_of(t)), show(c.after)) << c.name;
  EXPECT_EQ(t[kLastColumn].width, 0) << c.name;
}

TEST(NarrowColumn, TheLastColumnTakesTheRoom) {
  // With a last column of 15, the freed position makes 16, which is split into 11 and 5. A last
  // column of 20 would reach 21 but is split into the same 11 and 5, so that line ends at 74.
  // Narrowing the last column from 7 to 6 ends the line at 74, and the new column takes the 5
  // positions up to 79. Three columns narrowed to 11, 11 and 10 end at 34, which leaves 45.
  const Case cases[] = {
      {"start layout: column 7 one wider", kStart, 1, {10, 11, 11, 11, 11, 11, 12}},
      {"a last column of 15 is split into 11 and a new 5",
       {7, 11, 11, 11, 11, 11, 15}, 1, {6, 11, 11, 11, 11, 11, 11, 5}},
      // A loaded layout: a wider last column is split into 11 and 5 as well,
      // so the line ends earlier.
      {"a wider last column is split into 11 and 5 too",
       {11, 11, 11, 11, 13, 20}, 1, {10, 11, 11, 11, 13, 11, 5}},
      {"the split does not wait for the last column's decimals",
       {11, 11, 11, 11, 11, 7, 15}, 1, {10, 11, 11, 11, 11, 7, 11, 5}, true, {{7, 9}}},
      {"the last column itself: the line ends one earlier", kStart, 7, {11, 11, 11, 11, 11, 11, 10}},
      {"the last column ending left of 76: a new column up to 79",
       {11, 11, 11, 11, 11, 11, 7}, 7, {11, 11, 11, 11, 11, 11, 6, 5}},
      {"a new column fills whatever is left of the line", {11, 11, 11}, 3, {11, 11, 10, 45}},
      {"not narrower than decimals + 3", {11, 11, 11, 11, 11, 11, 6, 5}, 8, {11, 11, 11, 11, 11, 11, 6, 5}, false},
      {"3 wide without decimals is the narrowest", {3, 11, 11, 11, 11, 11, 11, 8}, 1,
       {3, 11, 11, 11, 11, 11, 11, 8}, false, {{1, 0}}},
  };
  for (const Case& c : cases) check(c, narrow_column);
}

// The decimals of a column are its own, also while it is not used: the
// width editor changes them only when asked.
TEST(NarrowColumn, ANewColumnKeepsTheDecimalsItHad) {
  ColumnTable t = layout({11, 11, 11, 11, 11, 11, 7});
  t[8].decimals = 6;  // left from a time when column 8 was wide
  // Six decimals would ask for a width of 9, but the new column gets the 5 positions that are left
  // and keeps the 6 all the same.
  ASSERT_TRUE(narrow_column(t, selected(t, 7)));
  EXPECT_EQ(t[8].width, 5);
  EXPECT_EQ(t[8].decimals, 6);
}

TEST(WidenColumn, TheLastColumnGivesTheRoom) {
  // A last column of 5 would shrink to 4, so it is dropped and column 6 grows from 13 to 17. With
  // a last column of 3, dropping it to widen column 1 leaves 2 positions, and column 7 goes from 8
  // to 10. When column 6 itself is widened, it takes its own step and the 4 left over: 17 + 1 + 4
  // = 22.
  const Case cases[] = {
      {"start layout: column 7 one narrower", kStart, 1, {12, 11, 11, 11, 11, 11, 10}},
      {"a last column of 5 is dropped, the one before gets 4",
       {15, 11, 11, 11, 11, 13, 5}, 1, {16, 11, 11, 11, 11, 17}},
      // Dropping it, the column before may not take 4: the line would pass 79.
      {"a last column narrower than 5 leaves the line at column 79",
       {11, 11, 11, 11, 11, 11, 8, 3}, 1, {12, 11, 11, 11, 11, 11, 10}},
      {"the column before the last may take the dropped room itself",
       {11, 11, 11, 11, 11, 17, 5}, 6, {11, 11, 11, 11, 11, 22}},
      {"a line ending before 79 just grows", {11, 11, 11, 11, 11, 11, 10}, 1, {12, 11, 11, 11, 11, 11, 10}},
      {"the last column itself up to column 79", {11, 11, 11, 11, 11, 11, 10}, 7, kStart},
      {"never past column 79", kStart, 7, kStart, false},
      {"the last column gives its room whatever its decimals", kStart, 1, {12, 11, 11, 11, 11, 11, 10}, true,
       {{7, 8}}},
  };
  for (const Case& c : cases) check(c, widen_column);
}

TEST(SelectColumn, CtrlArrowsWalkTheUsedColumns) {
  struct Move {
    const char* name;
    Widths widths;
    int from;
    bool next;
    int column;  // selected afterwards
  } moves[] = {
      {"right", kStart, 1, true, 2},
      {"right stops at the last column", kStart, 7, true, 7},
      {"right stops at the last column of a short sheet", {11, 11, 11}, 3, true, 3},
      {"right does not reach a column starting at 76 or later", {11, 11, 11, 11, 11, 11, 8, 3}, 7, true, 7},
      {"left", kStart, 4, false, 3},
      {"left stops at column 1", kStart, 1, false, 1},
  };
  for (const Move& m : moves) {
    ColumnTable t = layout(m.widths);
    WidthSelection sel = selected(t, m.from);
    if (m.next) {
      select_next_column(t, sel);
    } else {
      select_previous_column(t, sel);
    }
    EXPECT_EQ(sel.column, m.column) << m.name;
    // The x that was moved step by step must equal the one computed afresh from the widths, also
    // when the selection stayed where it was.
    EXPECT_EQ(sel.x, selected(t, m.column).x) << m.name;
  }
}

TEST(Decimals, AsManyAsTheMaskAllows) {
  struct Limit {
    int width, most;
  } limits[] = {{11, 8}, {5, 2}, {3, 0}, {19, 16}, {20, 16}, {40, 16}};
  // The limit is the width less 3, but at most 16: a width of 11 allows 8, while 20 and 40 allow
  // no more than 19 does.
  for (Limit l : limits) {
    Column c{l.width, 0, 3};
    // The empty loop relies on more_decimals returning false at the limit; otherwise it would
    // never end.
    while (more_decimals(c)) {
    }
    EXPECT_EQ(c.decimals, l.most) << "width " << l.width;
    EXPECT_GE(c.width, c.decimals + 3);
    int steps = 0;
    while (fewer_decimals(c)) ++steps;
    // As many steps down as there were decimals means that each success takes away exactly one.
    EXPECT_EQ(steps, l.most);
    EXPECT_EQ(c.decimals, 0);
  }
}

TEST(Labels, WidthInTheMiddleOrTheNumberMask) {
  struct Label {
    int width, decimals;
    const char* width_text;
    const char* decimals_text;
  } labels[] = {
      {3, 0, " 3 ", " ##"},
      {4, 1, "  4 ", " #.#"},
      {5, 2, "  5  ", " #.##"},
      {11, 2, "     11    ", " #######.##"},
      {11, 0, "     11    ", " ##########"},
      {25, 3, "            25           ", "       ##############.###"},
      // Narrower than its decimals + 3: the decimals it shows, inside the column.
      {5, 8, "  5  ", " #.##"},
      {3, 17, " 3 ", " ##"},
  };
  for (const Label& l : labels) {
    Column c{l.width, l.decimals, 3};
    EXPECT_EQ(width_label(c), l.width_text) << l.width;
    EXPECT_EQ(decimals_label(c), l.decimals_text) << l.width << "," << l.decimals;
  }
}

// Whatever the user presses, the layout stays one that the screen can show.
TEST(WidthRules, AnyKeySequenceKeepsTheLayoutValid) {
  // The start layout and loaded ones: a short line, 25 columns, a wide last
  // column, a last column of 3.
  const Widths starts[] = {kStart, {11, 11, 11}, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 5},
                           {5, 20, 40, 12}, {11, 11, 11, 11, 11, 11, 8, 3}};
  for (const Widths& start : starts) {
    // Fixed seeds make each sequence repeatable, so the seed and step in the trace lead back to
    // the same layout.
    for (unsigned seed = 1; seed <= 20; ++seed) {
      std::mt19937 random(seed);
      ColumnTable t = layout(start);
      // The used columns start without decimals because a width of 3 allows none; unused ones keep
      // the usual 2 for when they come into use.
      for (int c = 1; c <= kMaxUsedColumns; ++c) t[c].decimals = c <= static_cast<int>(start.size()) ? 0 : 2;
      WidthSelection sel;
      for (int step = 0; step < 3000; ++step) {
        switch (random() % 6) {
          case 0: narrow_column(t, sel); break;
          case 1: widen_column(t, sel); break;
          case 2: select_next_column(t, sel); break;
          case 3: select_previous_column(t, sel); break;
          case 4: more_decimals(t[sel.column]); break;
          default: fewer_decimals(t[sel.column]); break;
        }
        Widths w = widths_of(t);
        // The first cell column is screen column 3, so an empty line would end at 2 and the start
        // layout ends at 2 + 77 = 79.
        int end = 2;
        for (int x : w) end += x;
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + show(w));
        ASSERT_LE(w.size(), static_cast<size_t>(kMaxUsedColumns));
        ASSERT_EQ(t[kLastColumn].width, 0);
        ASSERT_LE(end, kLastCellScreenColumn);
        // Widening can drop the last column, and the selection must not be left on a column that
        // is gone.
        ASSERT_LE(sel.column, static_cast<int>(w.size()));
        ASSERT_EQ(sel.x, selected(t, sel.column).x);
        for (size_t i = 0; i < w.size(); ++i) {
          const Column& c = t[i + 1];
          ASSERT_GE(c.width, 3);
          // Not decimals + 3: the split and a narrowed last column keep
          // their decimals, as New does.
          ASSERT_GE(c.decimals, 0);
          ASSERT_LE(c.decimals, 17);
        }
      }
    }
  }
}

}  // namespace
