// What a set of cells counts of its changes: every writable access counts
// for its row, reading and the recalculation's display writes count
// nothing, and a set taken over whole is another set.
#include <gtest/gtest.h>

#include <new>
#include <utility>

#include "engine/sheet/worksheet.h"

namespace {

TEST(CellSet, EveryWritableAccessCountsForItsRowAlone) {
  CellSet set;
  const uint64_t before3 = set.row_changes(3), before4 = set.row_changes(4);
  set.at(3, 5).formula = "(1,1)";
  Cell& kept_reference = set.at(3, 7);
  EXPECT_EQ(set.row_changes(3), before3 + 2);
  EXPECT_EQ(set.row_changes(4), before4);

  const CellSet& reading = set;
  EXPECT_EQ(reading.at(3, 5).formula, "(1,1)");
  set.display_of(3, 5) = "   7";
  EXPECT_EQ(set.row_changes(3), before3 + 2);
  EXPECT_EQ(&kept_reference, &reading.at(3, 7));
}

// Copies, moves and assignments: the cells travel, the identity and the
// counts do not, so that nothing seen of one set is taken for another.
TEST(CellSet, ASetTakenOverWholeIsAnotherSet) {
  struct Case {
    const char* how;
    void (*take)(CellSet& target, CellSet& source);
    bool source_stays;  // a copy leaves its source as it was
  };
  const Case cases[] = {
      {"copy-assigned", [](CellSet& t, CellSet& s) { t = s; }, true},
      {"move-assigned", [](CellSet& t, CellSet& s) { t = std::move(s); }, false},
      {"swapped", [](CellSet& t, CellSet& s) { std::swap(t, s); }, false},
      {"copy-constructed", [](CellSet& t, CellSet& s) { t.~CellSet(); new (&t) CellSet(s); }, true},
      {"move-constructed", [](CellSet& t, CellSet& s) { t.~CellSet(); new (&t) CellSet(std::move(s)); }, false},
  };
  for (const Case& c : cases) {
    CellSet source, target;
    source.at(2, 2) = {"  1.00", "#1#"};
    target.at(2, 2);
    const uint64_t ids[] = {source.identity(), target.identity()};
    c.take(target, source);
    EXPECT_EQ(target.at(2, 2).formula, "#1#") << c.how;
    EXPECT_NE(target.identity(), ids[0]) << c.how;
    EXPECT_NE(target.identity(), ids[1]) << c.how;
    EXPECT_EQ(source.identity() == ids[0], c.source_stays) << c.how;
    EXPECT_NE(source.identity(), target.identity()) << c.how;
  }
}

TEST(CellSet, EqualSetsAreEqualWhateverTheirCounts) {
  CellSet a, b;
  a.at(1, 1).formula = "#2#";
  b.at(1, 1).formula = "#2#";
  b.at(1, 1);
  b.at(9, 9);
  EXPECT_TRUE(a == b);
  b.columns[1].width = 3;
  EXPECT_FALSE(a == b);
}

}  // namespace
