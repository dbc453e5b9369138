// Alt+Ü: a block of the current sheet copied into the other sheet, with the
// position fields, the cuts at the other sheet's edges and their messages.
#include "ui/ops/transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/ops/switch_sheet.h"
#include "ui/formula/recalculate_dialog.h"
#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "engine/sheet/cell_format.h"

namespace {

// Sheet A holds "r,c" in every cell of rows 1 to 99, columns 1 to 7.
void fill_sheet_a(Session& s) {
  // Each text names its own source cell, so a test can tell from a cell in B which one was copied
  // there. The blanks pad it to 11 places, the column width at the start.
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= 7; ++c) {
      std::string text = std::to_string(r) + "," + std::to_string(c);
      text.resize(11, ' ');
      s.state.working.at(r, c) = {text, kTextTag};
    }
}

// Reads B while A is the current sheet, so B lies in parked. Only trailing blanks go, and a number
// keeps its leading ones. In a blank cell find_last_not_of gives npos, npos + 1 wraps to 0, and
// the result is empty.
std::string in_b(Session& s, int r, int c) {
  const std::string& d = s.state.parked.at(r, c).display;
  return d.substr(0, d.find_last_not_of(' ') + 1);
}

// A width of 0 marks a column as not used. The three values are width, decimals and start, so
// used_in_b(s, 3) leaves columns 1 to 3 as they are and closes the rest.
void used_in_b(Session& s, int used) {
  for (int c = used + 1; c <= kLastColumn; ++c) s.state.parked.columns[c] = {0, 2, 0};
}

const std::string kIncomplete = "  Der Quell-Datenblock kann nicht vollständig übertragen werden  ";
const std::string kPosition = "  Die Daten können nicht an die gewünschte Stelle übertragen werden  ";

TEST(BlockTransfer, ThePromptNamesTheOtherSheet) {
  struct PromptCase {
    bool on_b;
    const char* letter;
  };
  // The second case switches to sheet B first, so the prompt must then offer A as the target.
  for (PromptCase c : {PromptCase{false, "B"}, PromptCase{true, "A"}}) {
    Session s;
    s.run(c.on_b ? "<Alt-U>" : "");
    s.call("<snap>", block_transfer);
    const Video& v = s.machine.snapshots().at(0);
    EXPECT_EQ(cp437_to_utf8(v.text(25, 1, 80)), std::string("  Quell-Datenblock:  von _______ bis _______   Ziel in Blatt [∙") +
                                                    c.letter + "∙] ab: _______  ");
    // The first places of the three fields: the first one fills columns 26 to 32, and column 25
    // before it still has the bar's colours.
    for (int col : {26, 38, 72}) EXPECT_EQ(v.at(25, col).attr, cell_colours(s.state)) << col;
    EXPECT_EQ(v.at(25, 25).attr, bar_colours(s.state));
    EXPECT_EQ(v.cursor.col, 27);
  }
}

TEST(BlockTransfer, TheBlockGoesIntoTheOtherSheetAndThisOneStaysAsItWas) {
  Session s;
  s.run("");
  fill_sheet_a(s);
  s.state.working.at(1, 1) = {"      12.50", kValueTag};
  s.state.working.at(1, 2) = {"       2.00", kValueTag};
  s.state.working.at(2, 1) = {" ..........", "(1,1)*(1,2)"};
  CellSet a = s.state.working;
  // These values decide what the copied formula means. With its references unchanged it gives 3 *
  // 4 = 12 in B. Had they moved along with the block, by nine rows and one column, it would
  // multiply the copied 12.50 and 2.00 and give 25.
  s.state.parked.at(1, 1) = {"       3.00", kValueTag};
  s.state.parked.at(1, 2) = {"       4.00", kValueTag};
  int beeps = s.machine.beeps();
  s.call("1,1<Enter>5,3<Enter>10,2<Enter>", block_transfer);
  EXPECT_EQ(s.machine.beeps(), beeps);
  EXPECT_EQ(s.state.working, a);
  EXPECT_EQ(in_b(s, 10, 2), "      12.50");
  // Source 5,3 is the block's last corner and moves by the same nine rows and one column as 1,1 to
  // 10,2. The next three checks look just outside the block, below, right and left of it.
  EXPECT_EQ(in_b(s, 14, 4), "5,3");
  EXPECT_EQ(in_b(s, 15, 4), "");
  EXPECT_EQ(in_b(s, 10, 5), "");
  EXPECT_EQ(in_b(s, 10, 1), "");
  EXPECT_EQ(s.state.parked.at(11, 2).formula, "(1,1)*(1,2)");
  EXPECT_TRUE(s.state.flags[1].modified);
  // Flag index 1 belongs to B, which received a formula not yet worked out there. A, index 0, was
  // only read and must stay unmodified.
  EXPECT_FALSE(s.state.flags[1].calculated);
  EXPECT_FALSE(s.state.flags[0].modified);
  EXPECT_EQ(s.text(24, 8, 4), "Zei:");  // the status line is drawn again

  // The transferred formula names the cells of sheet B.
  switch_sheet(s.state);
  EXPECT_FALSE(recalculate(s.state));
  EXPECT_EQ(s.state.working.at(11, 2).display, "      12.00");
}

// One block copy that B's edges cut. The messages are listed in the order they appear, and the
// four bounds enclose every cell of B that may change.
struct ClipCase {
  const char* name;
  const char* keys;
  int used_in_b, frozen_in_b;
  std::vector<std::string> messages;
  int first_row, last_row, first_column, last_column;  // where the block lands in B; 0: nothing
  const char* top_left;                                  // what lands in the first of them
};

TEST(BlockTransfer, ABlockThatDoesNotFitIsCutAndTold) {
  // The last case traced: B has three used columns, so of the two source columns only the first
  // fits at column 3 (first message). Target row 2 is frozen, so source row 1 is lost and 2,1
  // lands in row 3 (second message). From there source rows 2 to 99 would reach row 100, so the
  // last one is cut (third message). Rows 3 to 99 are filled.
  const std::vector<ClipCase> cases = {
      {"three columns into the last column", "1,1<Enter>5,3<Enter>1,3<Enter>", 3, 0, {kIncomplete}, 1, 5, 3, 3, "1,1"},
      {"into the frozen rows", "1,1<Enter>4,1<Enter>1,1<Enter>", 7, 2, {kPosition}, 3, 4, 1, 1, "3,1"},
      {"past row 99", "90,1<Enter>99,1<Enter>95,1<Enter>", 7, 0, {kIncomplete}, 95, 99, 1, 1, "90,1"},
      {"all rows frozen away", "1,1<Enter>2,2<Enter>1,1<Enter>", 7, 2, {kPosition}, 0, 0, 0, 0, ""},
      {"everything", "1,1<Enter>99,2<Enter>2,3<Enter>", 3, 2, {kIncomplete, kPosition, kIncomplete}, 3, 99, 3, 3,
       "2,1"},
  };
  for (const ClipCase& c : cases) {
    Session s;
    s.run("");
    fill_sheet_a(s);
    used_in_b(s, c.used_in_b);
    s.state.frozen_rows[1] = c.frozen_in_b;
    CellSet b = s.state.parked;
    std::string keys = c.keys;
    // Each expected message gets its own snapshot and one key to close it.
    for (size_t i = 0; i < c.messages.size(); ++i) keys += "<snap>x";
    s.call(keys, block_transfer);
    ASSERT_EQ(s.machine.snapshots().size(), c.messages.size()) << c.name;
    for (size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_EQ(box_message(s.machine.snapshots()[i], c.messages[i]), c.messages[i]) << c.name;
    // Checking the cells outside the block would not notice a block written only in part, so the
    // changed cells are counted as well. This works because the copied texts differ from what B
    // held before.
    int changed = 0;
    for (int r = 1; r <= kLastRow; ++r)
      for (int col = 1; col <= kLastColumn; ++col) {
        // Where nothing lands all bounds are 0, no cell counts as inside, and the whole of B must
        // equal its copy.
        bool inside = r >= c.first_row && r <= c.last_row && col >= c.first_column && col <= c.last_column;
        if (s.state.parked.at(r, col) != b.at(r, col)) ++changed;
        if (!inside) {
          EXPECT_EQ(s.state.parked.at(r, col), b.at(r, col)) << c.name << " at " << r << "," << col;
        }
      }
    // For the last case this is 97 rows times 1 column, 97 cells.
    const int expected = c.first_row == 0 ? 0 : (c.last_row - c.first_row + 1) * (c.last_column - c.first_column + 1);
    EXPECT_EQ(changed, expected) << c.name;
    if (c.first_row != 0) {
      EXPECT_EQ(in_b(s, c.first_row, c.first_column), c.top_left) << c.name;
    }
  }
}

TEST(BlockTransfer, NumbersThatDoNotFitTheTargetColumnsAreToldOnce) {
  Session s;
  s.run("");
  s.state.working.at(1, 1) = {format_number("123456.78", 2, 11, std::string(11, ' ')).display, kValueTag};
  s.state.working.at(2, 1) = {format_number("99999.5", 2, 11, std::string(11, ' ')).display, kValueTag};
  // Six places and one decimal: 123456.78 becomes 123456.8, of which the last five characters stay
  // behind the overflow sign. 99999.5 needs seven places and fails too, yet only one message may
  // come.
  s.state.parked.columns[1] = {6, 1, 3};
  s.call("1,1<Enter>2,1<Enter>1,1<Enter><snap>x", block_transfer);
  std::string message = "  Die Daten können nicht korrekt in die Zielfelder geschrieben werden  ";
  ASSERT_EQ(s.machine.snapshots().size(), 1u);
  EXPECT_EQ(box_message(s.machine.snapshots()[0], message), message);
  EXPECT_EQ(cp437_to_utf8(s.state.parked.at(1, 1).display), "≈456.8");
}

// The beeps are those added by the transfer itself, and done is read from B's modified flag, which
// a cancelled transfer leaves unset.
struct FieldCase {
  const char* keys;
  int beeps;
  bool done;
};

TEST(BlockTransfer, AWrongPositionBeepsAndItsFieldIsAskedAgain) {
  // Rows 1 and 2 of A are frozen, A has seven used columns and B three. Each refused entry costs
  // one beep, and the Esc after it leaves the field that is asked again. The second corner may not
  // lie left of the first, but may equal it.
  const std::vector<FieldCase> cases = {
      {"5<Enter><Esc>", 1, false},             // the comma is demanded in every field
      {"3,1<Enter>5<Enter><Esc>", 1, false},
      {"3,1<Enter>3,1<Enter>9<Enter><Esc>", 1, false},
      {"2,1<Enter><Esc>", 1, false},           // a frozen row of this sheet
      {"3,8<Enter><Esc>", 1, false},           // column 8 is not used here
      {"3,2<Enter>2,2<Enter><Esc>", 1, false},
      {"3,2<Enter>3,1<Enter><Esc>", 1, false},
      {"3,2<Enter>3,8<Enter><Esc>", 1, false},
      {"3,2<Enter>3,2<Enter>3,4<Enter><Esc>", 1, false},  // B has 3 used columns
      {"3,2<Enter>3,2<Enter>2,1<Enter><Esc>", 1, false},
      {"3,2<Enter>3,2<Enter>3,3<Enter>", 0, true},         // one cell is a block too
      {"3,2<Enter>4,3<Enter>3,1<Enter>", 0, true},
  };
  for (const FieldCase& c : cases) {
    Session s;
    s.run("");
    fill_sheet_a(s);
    s.state.frozen_rows[0] = 2;
    used_in_b(s, 3);
    int beeps = s.machine.beeps();
    s.call(c.keys, block_transfer);
    EXPECT_EQ(s.machine.beeps(), beeps + c.beeps) << c.keys;
    EXPECT_EQ(s.state.flags[1].modified, c.done) << c.keys;
  }
}

TEST(BlockTransfer, CancellingRemovesTheInsertIndicator) {
  // One cancel in each field: Esc in the first, an empty Return in the second, Esc in the third.
  // An empty entry counts as a cancel, not as a wrong position, and nothing may have reached B by
  // then.
  for (const char* keys : {"<Esc>", "1,1<Enter><Enter>", "1,1<Enter>2,2<Enter><Esc>"}) {
    Session s;
    s.run("");
    CellSet b = s.state.parked;
    s.call(keys, block_transfer);
    EXPECT_EQ(s.text(24, 76, 4), "    ") << keys;
    EXPECT_EQ(s.attr_at(24, 76), bar_colours(s.state)) << keys;
    EXPECT_EQ(s.state.parked, b) << keys;
    EXPECT_FALSE(s.state.flags[1].modified) << keys;
  }
}

}  // namespace
