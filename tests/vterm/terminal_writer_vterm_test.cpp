// The terminal writer's output fed into a real terminal emulator: what the
// emulator then shows must be the video, cell by cell.
#include <vterm.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/posix/terminal_writer.h"

namespace {

// Attribute colours have blue in bit 0 and red in bit 2, ANSI colours the other way round, so the
// table swaps those two bits: 1 (blue) becomes 4 and 6 becomes 3, while 0, 2, 5 and 7 stay.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
// Indexed by an attribute's colour nibble, each as 0xRRGGBB. Entry 6 has half the green of a
// regular dark yellow, which makes it brown; the truecolor case in the colour test expects the
// same value as 170;85;0.
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

const char* mode_name(ColourMode mode) {
  switch (mode) {
    case ColourMode::ansi16: return "ansi16";
    case ColourMode::truecolor: return "truecolor";
    case ColourMode::monochrome: return "monochrome";
  }
  // Reached only by a value that is none of the enumerators, since each case above returns.
  return "?";
}

// An emulated terminal with what the screen callbacks report.
class Term {
 public:
  explicit Term(int rows = Video::kRows, int cols = Video::kCols) : vt_(vterm_new(rows, cols)) {
    // With UTF-8 off the emulator would take each byte of a multi-byte glyph as a character of its
    // own.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // libvterm keeps the pointer it is given and not a copy of the table, so the table has to
    // outlive every Term; all of them share this one and are told apart by the user pointer.
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks cb{};
      cb.damage = &Term::on_damage;
      cb.settermprop = &Term::on_prop;
      return cb;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // Unmerged damage reports each written cell on its own. Merged rectangles would also cover
    // untouched cells between two writes, and the exact comparison of damaged cells would fail.
    vterm_screen_set_damage_merge(screen_, VTERM_DAMAGE_CELL);
    // A screen must be reset before its first use. The hard reset also erases it, which reports
    // cells as damaged, hence the clear that follows.
    vterm_screen_reset(screen_, 1);
    damaged.clear();
  }
  ~Term() { vterm_free(vt_); }
  // A copy would free the same VTerm twice, and the callbacks hold the address of this very
  // object.
  Term(const Term&) = delete;
  Term& operator=(const Term&) = delete;

  // Takes any bytes, from the writer or made up by a test. The flush delivers pending damage, so
  // the damaged set is complete when this returns.
  void feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  VTermScreenCell cell(int row, int col) const {  // 1-based
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    return c;
  }
  // The colour comes in by value because the conversion rewrites it in place; indexed and default
  // colours become RGB as well, so callers that care about the kind of colour test it separately.
  uint32_t rgb(VTermColor colour) const {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return uint32_t{colour.rgb.red} << 16 | uint32_t{colour.rgb.green} << 8 | colour.rgb.blue;
  }
  // The position is kept in the state layer below the screen and counts from 0; the result counts
  // from 1 like Video and TextCursor.
  std::pair<int, int> cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

  // These three follow the terminal through on_prop and start at the values of a terminal just
  // reset: a visible, blinking block.
  bool cursor_visible = true;
  int cursor_shape = VTERM_PROP_CURSORSHAPE_BLOCK;
  bool cursor_blink = true;
  std::set<std::pair<int, int>> damaged;  // 1-based cells written since last cleared

 private:
  static int on_damage(VTermRect rect, void* user) {
    auto* self = static_cast<Term*>(user);
    // The rectangle counts from 0 and leaves out its end row and column: start 4, end 5 is the
    // single row 5 of the set.
    for (int r = rect.start_row; r < rect.end_row; ++r)
      for (int c = rect.start_col; c < rect.end_col; ++c) self->damaged.insert({r + 1, c + 1});
    return 1;
  }
  static int on_prop(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<Term*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursor_shape = value->number;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursor_blink = value->boolean;
    // Returning 1 accepts the property; on 0 libvterm would refuse the change.
    return 1;
  }

  // Owned here and freed by the destructor. The screen below belongs to it and must not be freed
  // separately.
  VTerm* vt_;
  VTermScreen* screen_;
};

// Compares every cell, the cursor and its shape; reports the first few
// differences only, so that one broken frame does not flood the output.
// With a placement, the rows it shows at its place in the terminal.
::testing::AssertionResult shows(const Term& term, const Video& video, ColourMode mode, const Placement& at = {}) {
  std::string problems;
  int count = 0;
  auto report = [&](int r, int c, const std::string& what) {
    // The count goes on past the five differences that are spelled out, so the failure message
    // still gives the total.
    if (++count <= 5) problems += "\n  cell " + std::to_string(r) + "," + std::to_string(c) + ": " + what;
  };
  // r is a row of the video. It appears on terminal row r - first_row + 1 + top, so with first_row
  // 2 and top 0, video row 2 is on terminal row 1, and with top 2 and left 10, video cell 1,1 is
  // at 3,11.
  for (int r = at.first_row; r < at.first_row + at.rows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      const VideoCell& want = video.at(r, c);
      VTermScreenCell got = term.cell(r - at.first_row + 1 + at.top, c + at.left);
      char32_t glyph = got.chars[0] == 0 ? U' ' : got.chars[0];  // an erased cell shows blank
      // A second character in the cell would be a combining mark, and a width other than 1 would
      // push the rest of the row out of its columns.
      if (glyph != cp437_to_unicode(want.ch) || got.chars[1] != 0 || got.width != 1)
        report(r, c, "character " + std::to_string(glyph) + " for byte " + std::to_string(want.ch));
      int fg = want.attr & 15;
      // All four high bits are the background, so bit 7 means a bright background here and not
      // blinking.
      int bg = want.attr >> 4;
      switch (mode) {
        case ColourMode::ansi16: {
          // The low three bits go through the table and the brightness bit is kept: foreground 14
          // is 6 plus 8, the table turns 6 into 3, and the result is index 11, the colour that SGR
          // 93 selects.
          int want_fg = kAnsi[fg & 7] + (fg & 8);
          int want_bg = kAnsi[bg & 7] + (bg & 8);
          if (!VTERM_COLOR_IS_INDEXED(&got.fg) || got.fg.indexed.idx != want_fg ||
              !VTERM_COLOR_IS_INDEXED(&got.bg) || got.bg.indexed.idx != want_bg)
            report(r, c, "colours for attribute " + std::to_string(want.attr));
          break;
        }
        case ColourMode::truecolor:
          // The kind of colour is checked before its value, so a palette colour that happens to
          // look the same does not pass for direct colour.
          if (!VTERM_COLOR_IS_RGB(&got.fg) || term.rgb(got.fg) != kVga[fg] || !VTERM_COLOR_IS_RGB(&got.bg) ||
              term.rgb(got.bg) != kVga[bg])
            report(r, c, "colours for attribute " + std::to_string(want.attr));
          break;
        case ColourMode::monochrome: {
          // Monochrome keeps three looks only: reverse for background 7 and the bright ones, bold
          // for bright text on the other backgrounds, plain for the rest. Reverse wins, so
          // attr(15, 7) must not be bold too.
          bool reverse = bg == 7 || bg >= 8;
          bool bold = !reverse && fg >= 8;
          // Both colours must still be the terminal's own; the look comes from the rendition
          // alone.
          if (!VTERM_COLOR_IS_DEFAULT_FG(&got.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&got.bg) ||
              got.attrs.reverse != reverse || got.attrs.bold != bold)
            report(r, c, "rendition for attribute " + std::to_string(want.attr));
          break;
        }
      }
      // No mode uses these renditions, so one that is set was left on by something fed before the
      // frame.
      if (got.attrs.underline || got.attrs.italic || got.attrs.blink || got.attrs.strike)
        report(r, c, "stray rendition");
    }
  const TextCursor& cursor = video.cursor;
  // A cursor on a row the placement leaves out cannot be shown.
  const bool visible = cursor.visible && cursor.row >= at.first_row && cursor.row < at.first_row + at.rows;
  if (term.cursor_visible != visible) problems += "\n  cursor visibility";
  if (visible) {
    if (term.cursor() != std::pair{cursor.row - at.first_row + 1 + at.top, cursor.col + at.left})
      problems += "\n  cursor at " + std::to_string(term.cursor().first) + "," + std::to_string(term.cursor().second);
    int shape = cursor.first_line >= 4 ? VTERM_PROP_CURSORSHAPE_UNDERLINE : VTERM_PROP_CURSORSHAPE_BLOCK;
    if (term.cursor_shape != shape || term.cursor_blink) problems += "\n  cursor shape";
  }
  if (problems.empty()) return ::testing::AssertionSuccess();
  // The count covers cells only, so a failure of the cursor alone reads "0 cell differences"
  // followed by what is wrong with it.
  return ::testing::AssertionFailure() << count << " cell differences" << problems;
}

// Every byte and every attribute somewhere on the screen.
Video all_cells() {
  Video video;
  for (int r = 1; r <= Video::kRows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      // i runs from 0 to 1999 and its low byte is the character. As 7 is odd, i * 7 takes all 256
      // attribute values within any 256 cells in a row. Adding i / 256 changes the pairing each
      // round: character 0 has attribute 0 at i = 0 and attribute 1 at i = 256.
      int i = (r - 1) * Video::kCols + (c - 1);
      video.put_char(r, c, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7 + i / 256));
    }
  return video;
}

// A sheet as the program shows it: control panel, column bar, row numbers,
// cells with text and numbers, the cell pointer on B5, the status line.
constexpr uint8_t kPanel = attr(15, 1);
constexpr uint8_t kBar = attr(0, 3);
constexpr uint8_t kCells = attr(7, 1);
// 0x70, black on grey, which monochrome shows as reverse; the other sheet colours here do not.
constexpr uint8_t kPointer = attr(0, 7);
constexpr int kColumnWidth = 11;

// Whole numbers from lo to hi, the same ones for the same seed.
class Dice {
 public:
  explicit Dice(unsigned seed) : rng_(seed) {}
  // Both ends can come up. lo must not exceed hi, which is why callers draw the lower bound first
  // and use it as lo for the upper one.
  int operator()(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

 private:
  std::mt19937 rng_;
};

// A writer that moves rows the given way.
TerminalWriter scrolling_writer(ColourMode mode, ScrollMethod method) {
  WriterFeatures features;
  // The other features keep their defaults, so runs with different methods differ in scrolling
  // alone.
  features.scroll = method;
  return TerminalWriter(mode, features);
}

// Nothing here is random: each call gives the same picture, so tests can start from it, return to
// it and compare byte counts on it.
Video sheet_screen() {
  Video video;
  video.clear(kCells);
  video.fill(1, 1, 80, ' ', kPanel);
  video.put(1, 1, cp437("B5: (F2) 1234,50"), kPanel);
  video.fill(2, 1, 80, ' ', kPanel);
  video.put(2, 1, cp437("Arbeitsblatt  Bereich  Kopieren  Verschieben  Datei  Drucken  Grafik  Ende"), kPanel);
  video.fill(3, 1, 80, ' ', kPanel);
  video.put(3, 1, cp437("Globale Einstellungen, Spalten, Zeilen einfügen oder löschen"), kPanel);
  video.fill(4, 1, 80, ' ', kBar);
  // Columns start at 5 after the four cells of the row number, and half a width more puts the
  // letter in the middle: A at 10, B at 21, G at 76.
  for (int k = 0; k < 7; ++k) video.put_char(4, 5 + kColumnWidth * k + kColumnWidth / 2, 'A' + k, kBar);
  const char* labels[] = {"Umsätze", "Miete", "Löhne", "Strom", "Büro", "Fahrten", "Summe"};
  for (int r = 5; r <= 24; ++r) {
    char number[8];
    std::snprintf(number, sizeof number, "%-4d", r - 4);
    video.put(r, 1, number, kBar);
    video.put(r, 5, cp437(labels[(r - 5) % 7]), kCells);
    for (int k = 1; k < 7; ++k) {
      char value[16];
      // The remainder is taken before the multiplication: r = 5 and k = 2 give 207, so 258.75.
      std::snprintf(value, sizeof value, "%11.2f", (r * 37 + k * 11) % 1000 * 1.25);
      // Every third cell along a row stays empty, and the gap shifts by one from row to row, so
      // neighbouring rows differ in shape as well as in digits.
      if ((r + k) % 3 != 0) video.put(r, 5 + kColumnWidth * k, value, kCells);
    }
  }
  // Column B covers screen columns 16 to 26. B5 is one of the cells left empty above, so the bar
  // hides no number.
  video.fill(5, 5 + kColumnWidth, kColumnWidth, ' ', kPointer);
  video.put(25, 1, cp437("25.03.91  14:05"), attr(7, 0));
  video.put(25, 73, cp437("BEREIT"), attr(0, 7));
  // The date and time take columns 1 to 15 and the mode word starts at 73, so these 57 blanks from
  // 16 to 72 close the gap exactly.
  video.fill(25, 16, 57, ' ', attr(7, 0));
  return video;
}

// Moves the cell pointer from B5 to C5 the way the program redraws it.
void move_pointer_right(Video& video) {
  // Covers B and C, columns 16 to 37. From 27 on a cell gets the pointer colour, before that the
  // cell colour returns; the characters stay, so a step changes attributes only.
  for (int c = 5 + kColumnWidth; c < 5 + 3 * kColumnWidth; ++c) {
    bool on_pointer = c >= 5 + 2 * kColumnWidth;
    video.put_char(5, c, video.at(5, c).ch, on_pointer ? kPointer : kCells);
  }
  // The trailing blanks wipe the end of the longer text that was there for B5.
  video.put(1, 1, cp437("C5: (F2) 97,50      "), kPanel);
}

const ColourMode kModes[] = {ColourMode::ansi16, ColourMode::truecolor, ColourMode::monochrome};

class WriterTest : public ::testing::TestWithParam<ColourMode> {};

INSTANTIATE_TEST_SUITE_P(Modes, WriterTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(mode_name(info.param)); });

TEST_P(WriterTest, FullRedrawShowsEveryByteAndAttributeWhateverTheTerminalHad) {
  Term term;
  TerminalWriter writer(GetParam());
  Video video = all_cells();
  // Underline cursors in the far corner and at home, a block at home, and a hidden cursor, whose
  // shape is then not compared.
  for (auto [visible, row, col, first_line] : {std::tuple{true, 25, 80, 6}, {true, 1, 1, 5}, {true, 1, 1, 0}, {false, 7, 9, 6}}) {
    video.cursor = TextCursor{row, col, visible, first_line, 7};
    // Left behind by a shell, another program or a resize.
    term.feed("\x1b[?7h\x1b[1;31;45;4;5m\x1b[3;3Hsomething else\x1b[?25h\x1b[1 q\x1b[25;79Hwrapped\r\n\n");
    // The writer sends differences from what it believes is on the terminal. Without this, the
    // later rounds would send little more than the cursor and leave the scribbles standing.
    writer.invalidate();
    term.feed(writer.frame(video));
    EXPECT_TRUE(shows(term, video, GetParam())) << "cursor " << row << "," << col;
  }
}

TEST_P(WriterTest, CursorMovesOfEveryForm) {
  struct Case {
    int row, col;        // the one cell that changes
    int to_row, to_col;  // where the text cursor ends
  };
  // Writing column 10 leaves the terminal's cursor on 11, so the targets run from no move at all
  // over short steps either way to other rows and the corners. After a write in column 80 the
  // terminal is about to wrap, where relative moves easily go wrong.
  const Case cases[] = {
      {5, 10, 5, 11},  {5, 10, 5, 10}, {5, 10, 5, 9},  {5, 10, 5, 3},   {5, 10, 5, 1},
      {5, 10, 5, 12},  {5, 10, 5, 15}, {5, 10, 5, 60}, {5, 10, 6, 1},   {5, 10, 6, 11},
      {5, 10, 20, 11}, {5, 10, 2, 11}, {5, 10, 1, 1},  {5, 10, 25, 80}, {5, 80, 5, 79},
      {5, 80, 5, 80},  {5, 80, 6, 1},  {24, 80, 25, 1}, {25, 80, 25, 80}, {25, 1, 25, 2},
  };
  for (const Case& k : cases) {
    // A new terminal and writer for each case, so that no case starts from where the one before
    // left the cursor.
    Term term;
    TerminalWriter writer(GetParam());
    Video video;
    video.clear(attr(14, 1));
    video.put(k.row, 1, cp437("äöü╔═╗ ║ abc ░▒▓"), attr(14, 1));
    // The first frame hides the cursor, so the second has to place it and show it as well as write
    // the cell.
    video.cursor = TextCursor{1, 1, false, 6, 7};
    term.feed(writer.frame(video));
    video.put_char(k.row, k.col, 'X', attr(15, 4));
    video.cursor = TextCursor{k.to_row, k.to_col, true, 6, 7};
    term.feed(writer.frame(video));
    EXPECT_TRUE(shows(term, video, GetParam())) << k.row << "," << k.col << " to " << k.to_row << "," << k.to_col;
  }
}

TEST_P(WriterTest, GapsBetweenChangedCells) {
  // The cells between two changes are skipped or written again; either way
  // the terminal must end up right, also for wide UTF-8 and other colours.
  for (int gap = 1; gap <= 8; ++gap)
    for (bool same_colour : {true, false}) {
      Term term;
      TerminalWriter writer(GetParam());
      Video video;
      video.clear(attr(7, 1));
      video.put(9, 1, cp437("ÄÖÜ░▒▓│┤╡╢╖╕╣║╗╝"), attr(7, 1));
      // Gives the cells in the gap another colour, so writing them again would cost colour changes
      // on top of a three-byte glyph for each cell.
      if (!same_colour) video.fill(9, 12, gap, 0xB1, attr(15, 0));
      term.feed(writer.frame(video));
      // With gap 3, a goes to column 11, b to 15 and c to 17: the gap under test lies between a
      // and b, and a single unchanged cell always lies between b and c.
      video.put_char(9, 11, 'a', attr(7, 1));
      video.put_char(9, 12 + gap, 'b', attr(7, 1));
      video.put_char(9, 14 + gap, 'c', attr(7, 1));
      term.feed(writer.frame(video));
      EXPECT_TRUE(shows(term, video, GetParam())) << gap << " " << same_colour;
    }
}

TEST_P(WriterTest, IncrementalFrameWritesOnlyChangedCells) {
  Term term;
  TerminalWriter writer(GetParam());
  Video video = sheet_screen();
  video.cursor = TextCursor{1, 20, true, 6, 7};
  term.feed(writer.frame(video));
  ASSERT_TRUE(shows(term, video, GetParam()));

  // Nothing changed: nothing to send, not even cursor moves.
  EXPECT_EQ(writer.frame(video), "");

  // Changes far apart, so that no unchanged cell in between is worth rewriting.
  const std::set<std::pair<int, int>> changed = {{1, 1}, {1, 80}, {7, 30}, {7, 50}, {12, 1}, {25, 80}, {25, 1}};
  // No cell of the sheet holds a full block in yellow on red, so each of the seven really changes.
  for (auto [r, c] : changed) video.put_char(r, c, 0xDB, attr(14, 4));
  video.cursor = TextCursor{10, 10, true, 0, 7};
  // Forgets the first full frame, so that the set holds the writes of the next one only.
  term.damaged.clear();
  std::string bytes = writer.frame(video);
  term.feed(bytes);
  EXPECT_TRUE(shows(term, video, GetParam()));
  // Equality works both ways: each changed cell was written and no other was touched. It also
  // shows that writing the bottom right cell did not scroll the screen, which would have damaged
  // other cells.
  EXPECT_EQ(term.damaged, changed);
  EXPECT_LT(bytes.size(), 200u);

  // Hiding the cursor alone sends only that.
  video.cursor.visible = false;
  EXPECT_EQ(writer.frame(video), "\x1b[?25l");
}

TEST_P(WriterTest, RandomFramesKeepTheTerminalInStep) {
  // Each mode gets a stream of its own, and the same one on each run, so a failing frame number
  // can be reached again.
  Dice uniform(20240611u + static_cast<unsigned>(GetParam()));
  Term term;
  TerminalWriter writer(GetParam());
  Video video;
  for (int frame = 0; frame < 200; ++frame) {
    for (int n = uniform(0, 4); n > 0; --n) {
      // Drawing bottom and right from the first corner on keeps the rectangle on the screen and at
      // least one cell large.
      int top = uniform(1, Video::kRows), left = uniform(1, Video::kCols);
      int bottom = uniform(top, Video::kRows), right = uniform(left, Video::kCols);
      // Mostly one attribute per rectangle, as the program draws; sometimes a mess.
      bool mixed = uniform(0, 3) == 0;
      uint8_t attribute = static_cast<uint8_t>(uniform(0, 255));
      for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
          video.put_char(r, c, static_cast<uint8_t>(uniform(0, 255)),
                         mixed ? static_cast<uint8_t>(uniform(0, 255)) : attribute);
    }
    if (uniform(0, 2) == 0)
      video.cursor = TextCursor{uniform(1, Video::kRows), uniform(1, Video::kCols), uniform(0, 1) == 1,
                                uniform(0, 7), 7};
    if (frame % 50 == 49) {
      // The terminal was scribbled on behind the writer's back.
      term.feed("\x1b[?7h\x1b[31;45;4m\x1b[3;3Hsomething else\x1b[?25h\x1b[1 q\r\n\n");
      writer.invalidate();
    }
    term.feed(writer.frame(video));
    // Stops at the first bad frame; the later ones build on it and would only repeat the failure.
    ASSERT_TRUE(shows(term, video, GetParam())) << "frame " << frame;
  }
}

TEST_P(WriterTest, LargerTerminalKeepsTheRestBlank) {
  Term term(30, 100);
  // A blue background over the whole terminal and texts at rows 28 and 10, both outside the 80 by
  // 25 area, which the first frame has to clear away.
  term.feed("\x1b[44m\x1b[2J\x1b[28;90Hleft over\x1b[10;85Hmore");
  TerminalWriter writer(GetParam());
  Video video = all_cells();
  term.feed(writer.frame(video));
  EXPECT_TRUE(shows(term, video, GetParam()));
  for (int r = 1; r <= 30; ++r)
    for (int c = r <= Video::kRows ? Video::kCols + 1 : 1; c <= 100; ++c) {
      // Rows 1 to 25 are looked at from column 81 on, rows 26 to 30 over their full width.
      VTermScreenCell cell = term.cell(r, c);
      ASSERT_TRUE(cell.chars[0] == 0 || cell.chars[0] == ' ') << r << "," << c;
      ASSERT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) << r << "," << c;
    }
}

TEST(WriterMonochrome, AttributesThatLookAlikeAreNotRewritten) {
  TerminalWriter writer(ColourMode::monochrome);
  Video video;
  video.clear(0x07);
  video.put(3, 3, "Text", attr(15, 1));
  // The bytes are dropped, but the call is needed: it makes the writer remember this picture as
  // the one on the terminal.
  writer.frame(video);
  // Grey and green on black are both plain; white on blue and yellow on
  // black both bold; light grey and white backgrounds both reverse.
  Video alike = video;
  alike.clear(attr(2, 0));
  alike.put(3, 3, "Text", attr(14, 0));
  video.fill(5, 1, 80, ' ', attr(0, 7));
  writer.frame(video);
  alike.fill(5, 1, 80, ' ', attr(1, 15));
  // An empty frame although the attributes differ shows that the writer compares the look of a
  // cell and not its attribute byte.
  EXPECT_EQ(writer.frame(alike), "");
}

TEST(WriterCost, CellPointerMoveAndFullRedraw) {
  for (ColourMode mode : kModes) {
    Term term;
    TerminalWriter writer(mode);
    Video video = sheet_screen();
    std::string full = writer.frame(video);
    term.feed(full);
    move_pointer_right(video);
    std::string step = writer.frame(video);
    term.feed(step);
    EXPECT_TRUE(shows(term, video, mode));
    std::printf("[ %s ] full redraw %zu bytes, cell pointer move %zu bytes\n", mode_name(mode), full.size(),
                step.size());
    // 2000 cells in 6000 bytes leave three bytes a cell for glyphs, colours and moves together.
    EXPECT_LT(full.size(), 6000u) << mode_name(mode);
    // A direct colour takes far longer to name, 16 bytes for brown as a background against 5 for a
    // palette colour, so the tight limit is not asked of truecolor.
    if (mode != ColourMode::truecolor) {
      EXPECT_LT(step.size(), 100u) << mode_name(mode);
    }
  }
}

TEST(SmallWindowNotice, FitsAndNamesTheSizes) {
  // One row short, one column short, small both ways, and too small for the whole text.
  for (auto [rows, cols] : {std::pair{23, 80}, {24, 79}, {10, 40}, {3, 20}}) {
    Term term(rows, cols);
    term.feed("\x1b[2J\x1b[5;5Hold");
    term.feed(small_window_notice(rows, cols));
    EXPECT_FALSE(term.cursor_visible);
    std::string text;
    int first_row = 0;
    for (int r = 1; r <= rows; ++r) {
      std::u32string line;
      for (int c = 1; c <= cols; ++c) {
        uint32_t ch = term.cell(r, c).chars[0];
        line += ch == 0 ? U' ' : static_cast<char32_t>(ch);
      }
      size_t begin = line.find_first_not_of(U' ');
      // Blank rows are skipped, so the first row that is kept tells how far down the notice
      // starts.
      if (begin == std::u32string::npos) continue;
      if (first_row == 0) first_row = r;
      size_t end = line.find_last_not_of(U' ') + 1;
      // The left margin is begin and the right one what follows end. They may differ by one
      // because an odd rest cannot be halved: 7 characters in 20 columns leave 6 and 7.
      EXPECT_LE(std::abs(static_cast<int>(begin) - static_cast<int>(line.size() - end)), 1) << "centred, row " << r;
      // One blank for each line break puts the sentences together again, so the expected text does
      // not depend on where the lines were broken.
      if (!text.empty()) text += ' ';
      for (size_t i = begin; i < end; ++i) append_utf8(text, line[i]);
    }
    std::string size = std::to_string(cols) + " × " + std::to_string(rows);
    if (cols >= 40) {
      EXPECT_EQ(text, "Das Fenster ist zu klein: ZELLWERK braucht mindestens 80 × 24 Zeichen, es hat " + size +
                          ". Bitte vergrößern Sie das Fenster. Alt+E beendet ZELLWERK.");
      EXPECT_GT(first_row, 1) << "centred vertically";
    } else {
      // Finds the text at position 0 or not at all: in a tiny window only the beginning of the
      // notice has to be there.
      EXPECT_EQ(text.rfind("Das Fenster ist zu klein:", 0), 0u) << text;
    }
  }
}

// A block of rows moved by some rows, as paging and window moves do.
void move_rows(Video& video, int first, int last, int by) {
  // Rows first to last receive what stands by rows further down, or further up when by is
  // negative. The image is taken before anything is written, so the two ranges may overlap. With
  // 5, 23 and 1, rows 6 to 24 move to 5 to 23 and row 24 keeps its old content too.
  std::string image = video.save_rows(first + by, last + by);
  video.restore_rows(image, first);
}

struct Layout {
  const char* name;
  int term_rows, term_cols;
  Placement placement;
};

// The short terminals show 24 of the 25 video rows, so one of them, the first or the last, is
// always out of sight.
const Layout kLayouts[] = {
    {"80x25", 25, 80, {}},
    {"centred in 100x30", 30, 100, {1, 25, 2, 10, 10}},
    {"one column more", 25, 81, {1, 25, 0, 0, 1}},
    {"80x24 from row 2", 24, 80, {2, 24, 0, 0}},
    {"80x24 from row 1", 24, 80, {1, 24, 0, 0}},
};

TEST_P(WriterTest, MovedRowsScrollAndKeepTheTerminalInStep) {
  for (ScrollMethod method : {ScrollMethod::none, ScrollMethod::insert_delete, ScrollMethod::region})
    for (const Layout& layout : kLayouts) {
      Dice uniform(7u + static_cast<unsigned>(method) * 31 + static_cast<unsigned>(GetParam()));
      Term term(layout.term_rows, layout.term_cols);
      TerminalWriter writer = scrolling_writer(GetParam(), method);
      Placement placement = layout.placement;
      writer.place(placement);
      Video video = sheet_screen();
      for (int frame = 0; frame < 120; ++frame) {
        int first = uniform(1, Video::kRows - 1), last = uniform(first + 1, Video::kRows);
        // The distance is at most one less than the height of the block, so at least one row is
        // left to move, up or down.
        int by = uniform(1, last - first) * (uniform(0, 1) ? 1 : -1);
        // Both directions stay inside first to last. For 5, 10 and 2, rows 7 to 10 go to 5 to 8;
        // for 5, 10 and -2, rows 5 to 8 go to 7 to 10.
        move_rows(video, by > 0 ? first : first - by, by > 0 ? last - by : last, by);
        // New rows come in where the block left, a few cells change besides.
        for (int n = uniform(0, 3); n > 0; --n)
          video.fill(uniform(1, Video::kRows), uniform(1, 70), uniform(1, 10), static_cast<uint8_t>(uniform(33, 255)),
                     static_cast<uint8_t>(uniform(0, 255)));
        video.cursor = TextCursor{uniform(1, Video::kRows), uniform(1, Video::kCols), uniform(0, 1) == 1, 6, 7};
        // The short window follows the cursor between its two views.
        if (placement.rows == 24 && uniform(0, 4) == 0) {
          // Switches between first row 1 and first row 2. The writer has to be told before the
          // next frame, and shows() gets the same placement.
          placement.first_row = 3 - placement.first_row;
          writer.place(placement);
        }
        term.feed(writer.frame(video));
        ASSERT_TRUE(shows(term, video, GetParam(), placement))
            << layout.name << ", scroll method " << static_cast<int>(method) << ", frame " << frame;
        // Beside the screen the terminal stays blank in its own colours.
        for (int r = 1; r <= layout.term_rows; ++r)
          for (int c = 1; c <= layout.term_cols; ++c) {
            // True for a cell above, below, left or right of the 80 columns the placement covers.
            // A line scrolled over the full terminal width could carry colours into it.
            bool beside = r <= placement.top || r > placement.top + placement.rows || c <= placement.left ||
                          c > placement.left + Video::kCols;
            if (!beside) continue;
            VTermScreenCell cell = term.cell(r, c);
            ASSERT_TRUE((cell.chars[0] == 0 || cell.chars[0] == ' ') && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg))
                << layout.name << " " << r << "," << c << ", frame " << frame;
          }
      }
    }
}

// The writer reads again only the video rows that changed since its last
// frame. A copy of it that is made to read every row (a new first row and
// back) must write the same bytes, frame by frame, and the terminal must show
// the video: a row kept from before that no longer holds fails either.
TEST_P(WriterTest, RowsKeptFromTheLastFrameWriteTheSameBytesAsRowsReadAgain) {
  struct Setup {
    const char* name;
    int term_rows, term_cols;
    std::vector<Placement> placements;  // the placements switched between
  };
  const Setup setups[] = {
      {"80x25 and 80x24", 25, 80, {{1, 25, 0, 0, 0}, {1, 24, 0, 0, 0}, {2, 24, 0, 0, 0}}},
      {"inside 100x30", 30, 100, {{1, 25, 2, 10, 10}, {1, 24, 0, 0, 20}, {2, 24, 0, 0, 20}, {1, 25, 5, 20, 0}}},
  };
  for (ScrollMethod method : {ScrollMethod::region, ScrollMethod::insert_delete})
    for (const Setup& setup : setups) {
      Dice uniform(99u + static_cast<unsigned>(method) * 17 + static_cast<unsigned>(GetParam()));
      Term term(setup.term_rows, setup.term_cols);
      TerminalWriter writer = scrolling_writer(GetParam(), method);
      Placement placement = setup.placements[0];
      writer.place(placement);
      Video video = sheet_screen();
      for (int frame = 0; frame < 400; ++frame) {
        switch (uniform(0, 9)) {
          case 0:
          case 1:
            break;  // nothing changes, often the case between keys
          case 2:
            video.put_char(uniform(1, Video::kRows), uniform(1, Video::kCols), static_cast<uint8_t>(uniform(0, 255)),
                           static_cast<uint8_t>(uniform(0, 255)));
            break;
          case 3: {
            // Attributes alone change, some of them only in a way that looks
            // alike in monochrome.
            int row = uniform(1, Video::kRows);
            // Starts at column 40 at most and runs over 40 cells at most, so it ends at 79 or
            // before. The shift binds tighter than the exclusive or: about half the cells get
            // their foreground brightness flipped, which monochrome does not show on a reversed
            // background.
            for (int c = uniform(1, 40), n = uniform(1, 40); n > 0; --n, ++c)
              video.put_char(row, c, video.at(row, c).ch, static_cast<uint8_t>(video.at(row, c).attr ^ uniform(0, 1) << 3));
            break;
          }
          case 4: {
            int first = uniform(1, Video::kRows - 1), last = uniform(first + 1, Video::kRows);
            int by = uniform(1, last - first) * (uniform(0, 1) ? 1 : -1);
            move_rows(video, by > 0 ? first : first - by, by > 0 ? last - by : last, by);
            break;
          }
          case 5:
            video.fill(uniform(1, Video::kRows), uniform(1, 70), uniform(1, 10), static_cast<uint8_t>(uniform(33, 255)),
                       static_cast<uint8_t>(uniform(0, 255)));
            break;
          case 6:
            placement = setup.placements[uniform(0, static_cast<int>(setup.placements.size()) - 1)];
            writer.place(placement);
            break;
          case 7:
            writer.invalidate();
            break;
          case 8:
            video = uniform(0, 1) ? sheet_screen() : all_cells();
            break;
          case 9:
            video.cursor = TextCursor{uniform(1, Video::kRows), uniform(1, Video::kCols), uniform(0, 1) == 1, 6, 7};
            break;
        }
        // The copy has to be taken after the changes to the video and before the writer's own
        // frame, so that both start from the same memory of the terminal.
        TerminalWriter reference = writer;
        Placement elsewhere = placement;
        // 3 minus the row gives the other one of 1 and 2, so the first row really changes and the
        // second call to place() brings it back.
        elsewhere.first_row = 3 - placement.first_row;
        reference.place(elsewhere);
        reference.place(placement);
        const std::string expected = reference.frame(video);
        const std::string bytes = writer.frame(video);
        // Compared before the bytes are fed, so that a difference between the two writers is
        // reported as such and not as a wrong screen.
        ASSERT_EQ(bytes, expected) << setup.name << ", scroll method " << static_cast<int>(method) << ", frame " << frame;
        term.feed(bytes);
        ASSERT_TRUE(shows(term, video, GetParam(), placement))
            << setup.name << ", scroll method " << static_cast<int>(method) << ", frame " << frame;
      }
    }
}

TEST(WriterScroll, PagingAndOneRowMovesCostFewerBytesScrolled) {
  struct Case {
    const char* what;
    int first, last, by;
  };
  const Case cases[] = {{"window one row down", 5, 23, 1}, {"window one row up", 6, 24, -1}, {"half page", 5, 14, 10}};
  for (const Case& k : cases) {
    // Indexed by the value of the scroll method: none, insert_delete, region.
    size_t bytes[3];
    for (ScrollMethod method : {ScrollMethod::none, ScrollMethod::insert_delete, ScrollMethod::region}) {
      Term term;
      TerminalWriter writer = scrolling_writer(ColourMode::ansi16, method);
      Video video = sheet_screen();
      term.feed(writer.frame(video));
      move_rows(video, k.first, k.last, k.by);
      // The rows the block left are new.
      for (int n = 0; n < std::abs(k.by); ++n) video.fill((k.by > 0 ? k.last + 1 : k.first + k.by) + n, 1, 80, '-', kCells);
      // Only the step after the move is measured; the first full frame was fed before it.
      std::string step = writer.frame(video);
      term.feed(step);
      EXPECT_TRUE(shows(term, video, ColourMode::ansi16)) << k.what;
      bytes[static_cast<int>(method)] = step.size();
    }
    std::printf("[ %s ] cell by cell %zu bytes, line insert/delete %zu, scroll region %zu\n", k.what, bytes[0],
                bytes[1], bytes[2]);
    // Ten rows or more that need not be written again.
    EXPECT_LT(bytes[1] + 600, bytes[0]) << k.what;
    EXPECT_LT(bytes[2] + 600, bytes[0]) << k.what;
  }
}

// The window of a sheet of numbers from sheet row `top` on, as the program
// draws it: row numbers on rows 2 to 23, seven columns of 10 with two
// decimals, the scroll bar's thumb in column 80.
Video window_of_numbers(int top) {
  // The picture depends on top alone. Two windows that overlap show the same numbers for the sheet
  // rows they share, which is what makes scrolling between them worthwhile.
  Video video;
  video.clear(attr(7, 0));
  for (int w = 1; w <= 22; ++w) {
    const int row = top + w - 1;
    char number[12];
    std::snprintf(number, sizeof number, "%2d", row);
    video.put(w + 1, 1, number, attr(7, 0));
    for (int c = 1; c <= 7; ++c) {
      char value[16];
      // Dividing by four gives decimals of .00, .25, .50 or .75: sheet row 1, column 1 is 148 / 4,
      // shown as 37.00.
      std::snprintf(value, sizeof value, "%10.2f", ((row * 131 + c * 17) % 10000) / 4.0);
      video.put(w + 1, 3 + 10 * (c - 1), value, attr(7, 1));
    }
    video.fill(w + 1, 73, 7, ' ', attr(7, 1));
    // The thumb moves down a row for every four sheet rows: at top 1 it is on the first row of the
    // window, at top 78 on the twentieth.
    video.put_char(w + 1, 80, w == 1 + top / 4 ? 0xB1 : ' ', attr(1, 0));
  }
  video.fill(2, 3, 10, ' ', attr(15, 3));  // the cell cursor
  return video;
}

// Paging to a window of other numbers writes at most a byte per cell of
// the rows that scroll (22 rows of 79 columns), whatever the window showed.
TEST(WriterCost, APageOfOtherNumbersCostsAtMostAByteACellOfTheRowsThatScroll) {
  // From 1 to 23 no sheet row stays in view, from 45 to 43 twenty of the 22 do. The longer ways to
  // 78 check that the cost of the last step does not depend on the windows before it.
  const std::vector<std::vector<int>> pagings = {{1, 78}, {1, 23, 1, 78}, {1, 23, 45, 43, 1, 78}, {78, 1}, {23, 44}};
  for (const std::vector<int>& tops : pagings) {
    Term term;
    TerminalWriter writer(ColourMode::ansi16);
    std::string path;
    size_t bytes = 0;
    for (int top : tops) {
      Video video = window_of_numbers(top);
      std::string step = writer.frame(video);
      term.feed(step);
      ASSERT_TRUE(shows(term, video, ColourMode::ansi16)) << path << " to " << top;
      // Overwritten at each step, so the limit below applies to the last paging only.
      bytes = step.size();
      path += " " + std::to_string(top);
    }
    EXPECT_LE(bytes, 22u * 79u) << "window tops" << path;
  }
}

TEST(WriterColours, OnlyTheColourThatChangesIsWritten) {
  struct Case {
    ColourMode mode;
    uint8_t from, to;
    const char* sgr;  // what the one changed cell is written with
  };
  const Case cases[] = {
      {ColourMode::ansi16, attr(7, 1), attr(14, 1), "\x1b[93m"},
      {ColourMode::ansi16, attr(7, 1), attr(7, 4), "\x1b[41m"},
      {ColourMode::ansi16, attr(7, 1), attr(0, 15), "\x1b[30;107m"},
      {ColourMode::truecolor, attr(7, 1), attr(7, 6), "\x1b[48;2;170;85;0m"},
      {ColourMode::monochrome, attr(7, 0), attr(15, 0), "\x1b[1m"},
      {ColourMode::monochrome, attr(7, 0), attr(0, 7), "\x1b[7m"},
      {ColourMode::monochrome, attr(15, 0), attr(0, 7), "\x1b[0;7m"},
      {ColourMode::monochrome, attr(0, 7), attr(7, 0), "\x1b[m"},
  };
  for (const Case& k : cases) {
    Term term;
    TerminalWriter writer(k.mode);
    Video video;
    video.clear(k.from);
    term.feed(writer.frame(video));
    video.put_char(10, 40, 'x', k.to);
    // The neighbour goes back to the old colour at once, so the frame has to change colour twice.
    video.put_char(10, 41, 'y', k.from);
    std::string step = writer.frame(video);
    term.feed(step);
    EXPECT_TRUE(shows(term, video, k.mode)) << mode_name(k.mode) << " " << int{k.to};
    // The x right after the sequence shows that nothing else was sent in between, and the exact
    // sequence that an unchanged colour was not named again.
    EXPECT_NE(step.find(std::string(k.sgr) + "x"), std::string::npos) << mode_name(k.mode) << " " << int{k.to};
  }
}

TEST(WriterGlyphs, LocaleCharacterSetInsteadOfUtf8) {
  // The features hold only a pointer to this table, so it is declared before the writer and
  // outlives it.
  GlyphTable latin1 = glyph_table("ISO-8859-1");
  WriterFeatures features;
  features.glyphs = &latin1;
  TerminalWriter writer(ColourMode::ansi16, features);
  Video video;
  video.put(1, 1, cp437("Größe ╔═╗ ≈ §"), attr(7, 0));
  std::string bytes = writer.frame(video);
  // The literal is split after \xDF because the e would otherwise be read as another hex digit.
  // Box lines fall back to + and -, and the almost-equal sign to a tilde.
  EXPECT_NE(bytes.find("Gr\xF6\xDF" "e +-+ ~ \xA7"), std::string::npos);
}

TEST(WriterFeatures, ATerminalWithoutACapabilityGetsNoneOfItsSequences) {
  WriterFeatures bare;
  bare.scroll = ScrollMethod::none;
  bare.cursor_shape = false;
  bare.hide_cursor = false;
  bare.autowrap_off = false;
  bare.erase_in_colour = false;
  Term term;
  TerminalWriter writer(ColourMode::ansi16, bare);
  Video video = sheet_screen();
  std::string bytes = writer.frame(video);
  for (int frame = 0; frame < 4; ++frame) {
    move_rows(video, 5, 23, 1);
    // Shows and hides the cursor in turn and gives it a new first line each time, so a writer that
    // ignored the settings would have reason to send those sequences.
    video.cursor = TextCursor{frame + 3, 10, frame % 2 == 0, frame, 7};
    bytes += writer.frame(video);
  }
  term.feed(bytes);
  for (const char* sequence : {"\x1b[?25", " q", "\x1b[?7l"}) EXPECT_EQ(bytes.find(sequence), std::string::npos) << sequence + 1;
  // No scroll region, line insert or delete, erase.
  for (char final_byte : {'r', 'L', 'M', 'K'}) {
    for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
      // Skips the digits and semicolons of the parameters, so end is at the letter that says what
      // the sequence does.
      size_t end = bytes.find_first_not_of("0123456789;", at + 2);
      ASSERT_NE(end, std::string::npos);
      EXPECT_NE(bytes[end], final_byte) << "CSI " << final_byte;
    }
  }
  for (int r = 1; r <= Video::kRows; ++r)
    for (int c = 1; c <= Video::kCols; ++c) {
      // Characters only: shows() would also ask for a hidden cursor after the last frame, which
      // this writer has no means to produce.
      uint32_t got = term.cell(r, c).chars[0];
      ASSERT_EQ(got == 0 ? U' ' : static_cast<char32_t>(got), cp437_to_unicode(video.at(r, c).ch)) << r << "," << c;
    }
}

}  // namespace
