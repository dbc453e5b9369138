// The input line editor, driven directly on a prepared field.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ui/editor/edit_line.h"
#include "ui/menus/cell_entry.h"
#include "ui/ops/cell_copy.h"
#include "ui/ops/jump_to_cell.h"
#include "ui/ops/transfer.h"
#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// A started program with one input field prepared as a prompt prepares it:
// the field between "_" characters, the shared edit state filled in.
struct Field {
  // Starts the program first and then draws the field on its screen, one "_" wider than the input
  // on both sides. The request is handed over when edit runs, so a test can still change it after
  // construction.
  explicit Field(FieldKind kind, int width, MouseContext mouse = MouseContext::none, int column = 9, int row = 25)
      : request{.row = row, .column = column, .width = width, .kind = kind, .mouse = mouse} {
    s.run("");
    State& st = s.state;
    // The buffer belongs to the shared state and outlives a field, so it is emptied before the
    // test puts anything in.
    st.input_text.clear();
    s.machine.video().fill(row, column - 1, width + 2, '_', cell_colours(st));
  }

  // Runs the editor with the script; true when it returned, false when it
  // was still waiting for keys at the script's end.
  bool edit(std::string_view script) {
    // When the script runs out, the text, the cursor and the screen remain as they are in the
    // middle of the editing, and the tests inspect them there.
    return s.call(script, [this](State& st) { edit_line(st, request); });
  }
  bool edit_again(std::string_view script) {
    // The second way in takes the text and the cursor from the state instead of loading the text
    // of the request.
    return s.call(script, [this](State& st) { edit_line_again(st, request); });
  }

  // Holds one CP437 byte per character, so expectations with umlauts or signs have to be converted
  // first.
  const std::string& text() const { return s.state.input_text; }
  // Counts from 1 and names the place of the next character: after "abc" it is 4.
  int cursor() const { return s.state.edit.cursor; }
  // Counted from the start of the session; the tests rely on the start itself being silent.
  int beeps() const { return s.machine.beeps(); }
  // The field's screen characters.
  std::string shown(int count) const { return s.text(s.state.edit.row, s.state.edit.column, count); }

  EditRequest request;
  Session s;
};

// A formula field as formula input prepares it.
struct FormulaField : Field {
  // 71 places from column 9 end at column 79, and the closing "_" fills column 80.
  FormulaField() : Field(FieldKind::formula, 71, MouseContext::formula) {}
  // Row 24 from the first hint column to the end of the row.
  std::string hint_line() const { return s.text(24, 29, 51); }
};

std::string blanks(size_t n) { return std::string(n, ' '); }

// Escape and an empty field both leave an empty text, so a caller cannot tell them apart by the
// text.
TEST(Editor, ReturnGivesTheTextEscapeGivesNothing) {
  struct Case {
    const char* script;
    const char* expected;
  } cases[] = {
      {"abc<Enter>", "abc"},
      {"abc<Left>x<Enter>", "abxc"},
      {"<Enter>", ""},
      {"abc<Esc>", ""},
      {"<Esc>", ""},
  };
  for (const Case& c : cases) {
    Field f(FieldKind::name, 10);
    EXPECT_TRUE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.text(), c.expected) << c.script;
    EXPECT_FALSE(f.s.state.edit.pointing) << c.script;
  }
}

// Every key of the table with its cursor afterwards, from "abc" typed into a
// field of 10 in insert mode (cursor then at 4).
TEST(Editor, KeyTableEditsAndMovesTheCursor) {
  // Trace of "abc<Home><Ins>xy": Home goes to place 1, Ins switches to overwriting without moving,
  // then x and y replace a and b. That leaves "xyc" with the cursor at 3.
  struct Case {
    const char* script;
    const char* text;
    int cursor;
  } cases[] = {
      {"abc", "abc", 4},
      {"abc<Left>", "abc", 3},
      {"abc<Home><Left>", "abc", 1},
      {"abc<Right>", "abc", 4},
      {"abc<Home><Right>", "abc", 2},
      {"abc<Home>", "abc", 1},
      {"abc<Home><End>", "abc", 4},
      {"abc<Home>x", "xabc", 2},
      {"abc<BS>", "ab", 3},
      {"abc<Left><BS>", "ac", 2},
      {"abc<Home><BS>", "abc", 1},
      {"abc<Home><Del>", "bc", 1},
      {"abc<Del>", "abc", 4},
      {"abc<Home><Right><Ctrl-End>", "a", 2},
      {"abc<Ctrl-End>", "abc", 4},
      {"abc<Home><Ins>", "abc", 1},
      {"abc<Home><Ins>xy", "xyc", 3},
      {"abc<Ins>d", "abcd", 5},  // overwrite behind the end appends
      // Other two-character keys only advance.
      {"abc<Home><Up>", "abc", 2},
      {"abc<Home><Down><F6>", "abc", 3},
      {"abc<Up><PgDn><F3>", "abc", 4},
  };
  for (const Case& c : cases) {
    Field f(FieldKind::name, 10);
    // No script here ends the field, so edit reports that it is still waiting.
    EXPECT_FALSE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.text(), c.text) << c.script;
    EXPECT_EQ(f.cursor(), c.cursor) << c.script;
    EXPECT_EQ(f.beeps(), 0) << c.script;
  }
}

// With three places the cursor stops at 3 instead of 4. In "ab<Ins>cd" the c is appended at place
// 3, the cursor cannot go on, and the d replaces the c: "abd".
TEST(Editor, FullFieldNeverGrows) {
  struct Case {
    const char* script;
    const char* text;
    int cursor;
  } cases[] = {
      {"abcd", "abc", 3},            // dropped; the cursor stays on the last place
      {"abc<Home>x", "abc", 2},      // dropped, and the cursor moves on
      {"abc<Left>x", "abc", 3},
      {"abc<End>", "abc", 3},        // never behind the field
      {"abc<Ins>x", "abx", 3},       // overwrite replaces the last character
      {"ab<Ins>cd", "abd", 3},       // appends up to the end, then replaces
  };
  for (const Case& c : cases) {
    Field f(FieldKind::name, 3);
    EXPECT_FALSE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.text(), c.text) << c.script;
    EXPECT_EQ(f.cursor(), c.cursor) << c.script;
    // A character dropped for want of room is silent, unlike one that the field kind refuses.
    EXPECT_EQ(f.beeps(), 0) << c.script;
  }
}

TEST(Editor, CtrlLeftAndRightMoveByWords) {
  struct Case {
    const char* script;
    int cursor;
  } cases[] = {
      {"<Ctrl-Left>", 8},                       // from behind the end to the start of "ef"
      {"<Ctrl-Left><Ctrl-Left>", 5},            // over the blanks to "cd"
      {"<Ctrl-Left><Ctrl-Left><Ctrl-Left>", 1},
      {"<Home><Ctrl-Left>", 1},
      {"<Home><Ctrl-Right>", 5},                // over "ab" and both blanks
      {"<Home><Right><Ctrl-Right>", 5},
      {"<Home><Ctrl-Right><Ctrl-Right>", 8},
      {"<Home><Ctrl-Right><Ctrl-Right><Ctrl-Right>", 10},  // no blank left: behind the end
  };
  for (const Case& c : cases) {
    // The words start at places 1, 5 and 8, and the end of the text is at 9. The field is wider
    // than the text so that the cursor can stand behind it at 10.
    Field f(FieldKind::name, 20);
    EXPECT_FALSE(f.edit(std::string("ab  cd ef") + c.script)) << c.script;
    EXPECT_EQ(f.text(), "ab  cd ef") << c.script;
    EXPECT_EQ(f.cursor(), c.cursor) << c.script;
  }
}

TEST(Editor, EachModeAcceptsItsCharacters) {
  struct Case {
    FieldKind kind;
    const char* script;
    const char* text;  // UTF-8
    // One beep for each refused key. In the digits field "1a2,"§" loses the a, the comma, the
    // quote and the §, which makes four. Names and cell texts drop the quote and Ctrl-X without a
    // beep.
    int beeps;
  } cases[] = {
      {FieldKind::name, "a\"§<Ctrl-X>ä ", "a§ä ", 0},
      {FieldKind::cell_text, "a\"§<Ctrl-X>ä ", "a§ä ", 0},
      {FieldKind::name, "<Alt-W>", "√", 0},
      {FieldKind::cell_text, "<Alt-W>", "√", 0},
      {FieldKind::digits, "1a2,\"§", "12", 4},
      {FieldKind::digits, "<Alt-W>9", "9", 1},
      {FieldKind::position, "1,2.\"<Ctrl-X>", "1,2", 3},
      {FieldKind::position, "<Alt-W>", "", 1},
      {FieldKind::formula, "(1,1)+<Alt-W>#a§\";<lt>=>", "(1,1)+√#;<=>", 3},
      {FieldKind::name, "a<Tab>b", "ab", 1},
      {FieldKind::formula, "<Tab>", "", 1},
  };
  for (const Case& c : cases) {
    Field f(c.kind, 20);
    const int kind = static_cast<int>(c.kind);
    EXPECT_FALSE(f.edit(c.script)) << kind << " " << c.script;
    // The scripts and the table are UTF-8 while the buffer holds CP437, so the expected text is
    // converted before comparing.
    EXPECT_EQ(f.text(), cp437(c.text)) << kind << " " << c.script;
    EXPECT_EQ(f.beeps(), c.beeps) << kind << " " << c.script;
  }
}

TEST(Editor, RefusedKeysLeaveTheCursorWhereItIs) {
  Field f(FieldKind::digits, 5);
  // Home puts the cursor on place 1, where the letter and the tab are both refused. A refused key
  // does not advance the cursor, whereas a character dropped by a full field may.
  EXPECT_FALSE(f.edit("12<Home>a<Tab>"));
  EXPECT_EQ(f.cursor(), 1);
  EXPECT_EQ(f.beeps(), 2);
}

TEST(Editor, ScreenFollowsTheBuffer) {
  Field f(FieldKind::name, 10);
  // The text goes from "abcdef" to "abcde" by backspace and to "bcde" by Home and Del. Two steps
  // to the right lead to place 3, and Ctrl-End cuts there, leaving "bc".
  EXPECT_FALSE(f.edit("abcdef<snap><BS><snap><Home><Del><snap><Right><Right><Ctrl-End>"));
  const auto& snaps = f.s.machine.snapshots();
  ASSERT_EQ(snaps.size(), 3u);
  EXPECT_EQ(snaps[0].text(25, 9, 8), "abcdef__");
  EXPECT_EQ(snaps[1].text(25, 9, 8), "abcde___");  // the "_" wipes what moved left
  EXPECT_EQ(snaps[2].text(25, 9, 8), "bcde____");
  EXPECT_EQ(f.shown(8), "bc______");  // the freed part is "_" again
  EXPECT_EQ(f.s.attr_at(25, 9), cell_colours(f.s.state));
  // The hardware cursor stands on the place of the next character.
  const TextCursor& c = f.s.machine.video().cursor;
  EXPECT_TRUE(c.visible);
  EXPECT_EQ(c.row, 25);
  EXPECT_EQ(c.col, 9 + 2);
}

TEST(Editor, InsertFlagStartsAsInsertAndLastsFromFieldToField) {
  Field f(FieldKind::name, 10);
  // Zero stands for insert mode, the state a fresh session begins in.
  ASSERT_EQ(f.s.state.edit.insert_mode, 0);
  EXPECT_TRUE(f.edit("<snap><Ins><snap><Enter>"));
  const auto& snaps = f.s.machine.snapshots();
  EXPECT_EQ(snaps[0].text(24, 76, 4), "Einf");
  EXPECT_EQ(cp437_to_utf8(snaps[1].text(24, 76, 4)), "Über");
  EXPECT_EQ(snaps[0].at(24, 76).attr, bar_colours(f.s.state));

  // The next field starts in overwrite mode.
  f.request.text = "abc";
  // Insert mode would have given "xabc"; the x replaces the a because the flag lives in the shared
  // state and not in the request.
  EXPECT_TRUE(f.edit("<snap><Home>x<Enter>"));
  EXPECT_EQ(f.text(), "xbc");
  // Snapshots add up over both runs, so index 2 is the first one of the second field.
  EXPECT_EQ(cp437_to_utf8(f.s.machine.snapshots()[2].text(24, 76, 4)), "Über");
}

// The proposed name is replaced as a whole by a character typed at the first place, and backspace
// there clears it. Del and typing elsewhere change it letter by letter: <Del> leaves "MSATZ".
TEST(Editor, SaveFieldOffersTheProposedName) {
  struct Case {
    const char* script;
    const char* text;
  } cases[] = {
      {"<Enter>", "UMSATZ"},
      {"x<Enter>", "x"},
      {"<BS><Enter>", ""},
      {"<End>2<Enter>", "UMSATZ2"},
      {"<Del><Enter>", "MSATZ"},
      // Any key typed at the first position replaces the name, also after
      // the cursor came back there; typed elsewhere it edits the name.
      {"<End>2<Home>X<Enter>", "X"},
      {"<Right><Left>X<Enter>", "X"},
      {"x<Home>y<Enter>", "y"},
      {"<Right>X<Enter>", "UXMSATZ"},
      {"<End>2<Home><BS><Enter>", ""},
      {"<End>2<Home><Enter>", "UMSATZ2"},
  };
  for (const Case& c : cases) {
    Field f(FieldKind::name, 8, MouseContext::save_name);
    f.request.text = "UMSATZ";
    f.request.replaced_by_typing = true;
    // A leftover of an earlier field, which must give way to the name in the request.
    f.s.state.input_text = "ALT";
    EXPECT_TRUE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.text(), c.text) << c.script;
  }
}

TEST(Editor, SaveFieldShowsTheNameAndClearsItForTheFirstLetter) {
  Field f(FieldKind::name, 8, MouseContext::save_name);
  f.request.text = "UMSATZ";
  f.request.replaced_by_typing = true;
  EXPECT_FALSE(f.edit("<snap>x"));
  EXPECT_EQ(f.s.machine.snapshots()[0].text(25, 9, 8), "UMSATZ__");
  // The cursor starts on the first letter of the proposed name and not behind it, since typing
  // there is what replaces the name.
  EXPECT_EQ(f.s.machine.snapshots()[0].cursor.col, 9);
  // The longer name has to vanish from the screen too: its freed places show "_" again.
  EXPECT_EQ(f.shown(8), "x_______");
}

// The cursor cell's content offered by the entry commands, and the fields
// of the other commands, which start empty whatever was typed before.
TEST(Editor, EachDialogueOffersItsText) {
  struct Case {
    const char* what;
    void (*dialogue)(State&);
    const char* display;
    // For a cell without a formula this member holds a tag, ">Text<" or ">Wert<", and the entry
    // commands must not offer the tag as text.
    const char* formula;
    // What the input text already holds when the dialogue opens. The entry commands prefer it to
    // the content of the cell; transfer, copy and jump discard it.
    const char* typed;
    const char* text;
  } cases[] = {
      {"text cell offered without trailing blanks", text_entry, "Hallo      ", ">Text<", "", "Hallo"},
      {"inner blanks stay", text_entry, "a b        ", ">Text<", "", "a b"},
      {"a typed first character wins", text_entry, "Hallo      ", ">Text<", "x", "x"},
      {"a blank text cell offers nothing", text_entry, "           ", ">Text<", "", ""},
      {"a number is not text", text_entry, "      12.50", ">Wert<", "", ""},
      {"formula offered", formula_input, " ..........", "(1,1)+(2,1)", "", "(1,1)+(2,1)"},
      {"a typed bracket wins", formula_input, " ..........", "(1,1)+(2,1)", "[", "["},
      {"a text cell has no formula", formula_input, "Hallo      ", ">Text<", "", ""},
      {"a number has no formula", formula_input, "      12.50", ">Wert<", "", ""},
      {"transfer empties", block_transfer, "Hallo      ", ">Text<", "x", ""},
      {"copy empties", cell_copy, "Hallo      ", ">Text<", "x", ""},
      {"jump empties", jump_to_cell, "Hallo      ", ">Text<", "x", ""},
  };
  for (const Case& c : cases) {
    Session s;
    s.run("");
    Cell& cell = s.state.cursor_cell();
    cell.display = c.display;
    cell.formula = c.formula;
    s.state.input_text = c.typed;
    // With an empty script the dialogue stops at its first key, so the state shows the field just
    // as it was opened.
    EXPECT_FALSE(s.call("", c.dialogue)) << c.what;
    const std::string& text = s.state.input_text;
    EXPECT_EQ(text, c.text) << c.what;
    EXPECT_EQ(s.state.edit.cursor, static_cast<int>(text.size()) + 1) << c.what;
    // One place more than the text is read: the "_" there proves that the trailing blanks of the
    // cell were not taken over.
    EXPECT_EQ(s.text(25, s.state.edit.column, static_cast<int>(text.size()) + 1), text + "_") << c.what;
  }
}

TEST(Editor, OfferedTextNeverRunsPastTheField) {
  Field f(FieldKind::cell_text, 7, MouseContext::none, 7);
  f.request.text = "Hallo Welt!";
  // "Hallo Welt!" has eleven characters and is cut to seven. The field is full then, so the x is
  // dropped and the cursor stays on the last place.
  EXPECT_FALSE(f.edit("x"));
  EXPECT_EQ(f.text(), "Hallo W");
  EXPECT_EQ(f.cursor(), 7);
}

TEST(Editor, RowAndColumnMenuFieldEmptiesAndSetsTheHelpTopic) {
  Field f(FieldKind::name, 2, MouseContext::row_column_code, 72);
  f.request.help_topic = "#ZEILEN/SPALTENMENUE#";
  f.s.state.input_text = "zz";
  f.s.state.help_topic = "#EINGABEMENUE#";
  // Both the old text and the old topic are set beforehand, so that the test can see them replaced
  // by opening the field.
  EXPECT_FALSE(f.edit(""));
  EXPECT_EQ(f.text(), "");
  EXPECT_EQ(f.s.state.help_topic, "#ZEILEN/SPALTENMENUE#");

  // A field that names no topic leaves the dialogue's.
  Field other(FieldKind::name, 2, MouseContext::row_column_code, 72);
  other.s.state.help_topic = "#EINGABEMENUE#";
  EXPECT_FALSE(other.edit(""));
  EXPECT_EQ(other.s.state.help_topic, "#EINGABEMENUE#");
}

TEST(Editor, RowAndColumnMenuFieldShowsTheReturnHintForTwoLetters) {
  Field f(FieldKind::name, 2, MouseContext::row_column_code, 72);
  f.request.return_hint = true;
  // The X characters show that the editor itself blanks the place of the hint while fewer than two
  // letters are typed.
  f.s.machine.video().fill(25, 75, 5, 'X', bar_colours(f.s.state));
  EXPECT_FALSE(f.edit("z<snap>e<snap><BS><snap>"));
  const auto& snaps = f.s.machine.snapshots();
  EXPECT_EQ(snaps[0].text(25, 75, 5), "     ");
  EXPECT_EQ(cp437_to_utf8(snaps[1].text(25, 75, 5)), "(◄─┘)");
  EXPECT_EQ(snaps[1].at(25, 75).attr, bar_colours(f.s.state));
  EXPECT_EQ(snaps[1].text(25, 72, 2), "ze");
  // Backspace leaves one letter, so the hint has to go again.
  EXPECT_EQ(snaps[2].text(25, 75, 5), "     ");
}

TEST(Editor, ReturnHintOnlyInTheRowAndColumnMenu) {
  Field f(FieldKind::name, 2, MouseContext::none, 72);
  f.s.machine.video().fill(25, 75, 5, 'X', bar_colours(f.s.state));
  EXPECT_FALSE(f.edit("ze"));
  // Without return_hint in the request the editor does not touch these columns, and the X
  // characters survive.
  EXPECT_EQ(f.s.text(25, 75, 5), "XXXXX");
}

TEST(Editor, F3InTheLoadDialogueReturnsItsKeyCode) {
  Field load(FieldKind::name, 8, MouseContext::load_name);
  load.request.f3_ends = true;
  EXPECT_TRUE(load.edit("ab<F3>"));
  // The result is the two-byte key code instead of the typed "ab". The explicit length is needed
  // because the string starts with a zero byte, where a plain literal would end.
  EXPECT_EQ(load.text(), std::string("\0=", 2));

  Field save(FieldKind::name, 8, MouseContext::save_name);
  // The save field does not set f3_ends, so F3 neither ends it nor changes the text.
  EXPECT_FALSE(save.edit("ab<F3>"));
  EXPECT_EQ(save.text(), "ab");
}

TEST(Editor, PageKeysScrollOnlyForTheCopyTargets) {
  Field copy(FieldKind::position, 5, MouseContext::position);
  copy.request.paging = true;
  EXPECT_FALSE(copy.edit("1<PgDn><PgDn><PgUp>"));
  // Pages of 11 rows: 1, 12, 23 and back to 12. The typed "1" stays in the field meanwhile.
  EXPECT_EQ(copy.s.state.window_top, 12);
  EXPECT_EQ(copy.text(), "1");

  Field jump(FieldKind::position, 5, MouseContext::position);
  // The field kind is the same as above; without the paging flag PgDn leaves the window alone.
  EXPECT_FALSE(jump.edit("1<PgDn>"));
  EXPECT_EQ(jump.s.state.window_top, 1);
}

// The cell text field of text entry: from column 7, one "▐" at the last place
// of each cell the text would fill.
struct TextField : Field {
  TextField() : Field(FieldKind::cell_text, 73, MouseContext::none, 7) {
    State& st = s.state;
    Video& v = s.machine.video();
    v.put(25, 1, "Text: ", bar_colours(st));
    int col = 7;
    // The first six columns are 11 wide: ten "_" and the marker at the eleventh place, so the
    // markers stand at 17, 28, 39 and so on.
    for (int c = 1; c < 7; ++c) {
      v.fill(25, col, 10, '_', cell_colours(st));
      v.put_char(25, col + 10, 0xDE, marker_colours());
      col += 11;
    }
    // The loop ends with col at 73. Column 7 of the sheet starts at 69, so 76 - 69 = 7 places fill
    // the row up to column 79, with no marker.
    v.fill(25, col, 76 - st.working.columns[7].start, '_', cell_colours(st));
  }
  // Made of two background colours, that of the bar and that of the cells; the marker borrows no
  // text colour.
  uint8_t marker_colours() const { return attr(s.state.colours.bar_bg, s.state.colours.cell_bg); }
};

TEST(Editor, DeletionsBringTheCellMarkersBack) {
  const std::string marker = cp437_to_utf8("\xDE");  // ▐
  auto free = [](size_t n) { return std::string(n, '_'); };
  struct Case {
    // Thirteen letters cover the first marker at place 11. Eight free places follow up to 21, and
    // the second marker stands at 22.
    const char* script;
    std::string shown;  // columns 7 to 39
  } cases[] = {
      {"", free(10) + marker + free(10) + marker + free(10) + marker},
      {"abcdefghijklm", "abcdefghijklm" + free(8) + marker + free(10) + marker},
      {"abcdefghijklm<BS><BS><BS>", "abcdefghij" + marker + free(10) + marker + free(10) + marker},
      {"abcdefghijklm<Home><Del><Del><Del>", "defghijklm" + marker + free(10) + marker + free(10) + marker},
      {"abcdefghijklmnopqrstuvwxyz<Home><Right><Ctrl-End>",
       "a" + free(9) + marker + free(10) + marker + free(10) + marker},
  };
  for (const Case& c : cases) {
    TextField f;
    EXPECT_FALSE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.shown(33), c.shown) << c.script;
    // Ten single-byte characters come before the first marker, so byte 10 is also its place in the
    // field. Where typed text covers it, column 17 has the colour of the text and is not checked.
    if (c.shown.compare(10, marker.size(), marker) == 0) {
      EXPECT_EQ(f.s.attr_at(25, 17), f.marker_colours()) << c.script;
    }
  }
}

TEST(Editor, MarkersFollowTheCursorColumn) {
  TextField f;
  // From the second cell on the cells end at field places 11, 22, ...; a
  // narrow first cell must not count.
  f.s.state.working.columns[1].width = 5;
  f.s.state.cursor_column = 2;
  // Ctrl-End at the first place empties the field, so the editor must draw the marker anew. It
  // belongs at place 11; counting the first column would put it at 5.
  EXPECT_FALSE(f.edit("abcdefghijklm<Home><Ctrl-End>"));
  EXPECT_EQ(f.shown(16), std::string(10, '_') + cp437_to_utf8("\xDE") + std::string(5, '_'));
}

TEST(Editor, OtherModesLeaveMarkersAlone) {
  TextField f;
  // Same screen, other field kind: the freed place 11 gets a plain "_" instead of its marker.
  f.request.kind = FieldKind::name;
  EXPECT_FALSE(f.edit("abcdefghijklm<BS><BS><BS>"));
  EXPECT_EQ(f.shown(12), "abcdefghij__");
}

TEST(Editor, FormulaHintLineShowsWhatMayFollow) {
  // Row 24 from column 29; the insert indicator stands at 76.
  struct Case {
    const char* script;
    // The strings are 51 columns long. Here 42 blanks, "(F2)" and a blank put the insert indicator
    // at offset 47, which is screen column 76.
    std::string hints;
  } cases[] = {
      {"", blanks(42) + "(F2) Einf"},
      {"(", blanks(38) + "(√)" + blanks(6) + "Einf"},
      {"(1", blanks(47) + "Einf"},
      {"(1,1)", "(◄─┘) (+) (-) (*) (/) (^)" + blanks(22) + "Einf"},
      {"(1,1)+", blanks(42) + "(F2) Einf"},
      {"(1,1)+#", blanks(38) + "(√)" + blanks(6) + "Einf"},
      {"(1,1)+#2#", "(◄─┘) (+) (-) (*) (/) (^)" + blanks(22) + "Einf"},
      {"[", blanks(42) + "(F2) Einf"},
      {"[(1,1)]", blanks(26) + "(<) (>) (=)" + blanks(10) + "Einf"},
      {"[(1,1)]>", blanks(34) + "(=)" + blanks(10) + "Einf"},
      {"[(1,1)]<lt>", blanks(34) + "(=)" + blanks(10) + "Einf"},
      {"[(1,1)]=", blanks(26) + "(<) (>) " + blanks(13) + "Einf"},  // only "(=)" goes
      {"[(1,1)]>=", blanks(47) + "Einf"},
      {"[(1,1)]>[(2,1)]", blanks(42) + "(F2) Einf"},
      {"(1,1)<Ins>", "(◄─┘) (+) (-) (*) (/) (^)" + blanks(22) + "Über"},
  };
  for (const Case& c : cases) {
    FormulaField f;
    // Fills the line with X first, so that a column the editor forgets to write would show up in
    // the comparison.
    f.s.machine.video().fill(24, 29, 51, 'X', bar_colours(f.s.state));
    EXPECT_FALSE(f.edit(c.script)) << c.script;
    EXPECT_EQ(f.hint_line(), c.hints) << c.script;
    EXPECT_EQ(f.s.attr_at(24, 30), bar_colours(f.s.state)) << c.script;
  }
}

TEST(Editor, FormulaFieldOpensWithAStartHint) {
  struct Case {
    // Text typed before the field opens. If it is empty, the formula of the cursor cell is offered
    // instead.
    const char* typed;
    const char* formula;  // of the cursor cell, offered when nothing was typed
    std::string hints;
  } cases[] = {
      {"", ">Text<", blanks(42) + "(F2) Einf"},
      {"[", ">Text<", blanks(42) + "(F2) Einf"},
      {"(", ">Text<", blanks(38) + "(√)" + blanks(6) + "Einf"},
      {"#", ">Text<", blanks(47) + "Einf"},
      {"", "(1,1)+(2,1)", "(◄─┘) (+) (-) (*) (/) (^)" + blanks(22) + "Einf"},
  };
  for (const Case& c : cases) {
    FormulaField f;
    f.s.machine.video().fill(24, 29, 51, 'X', bar_colours(f.s.state));
    f.s.state.cursor_cell().formula = c.formula;
    f.s.state.input_text = c.typed;
    // Formula input offers the text and opens the field.
    EXPECT_FALSE(f.s.call("", formula_input)) << c.typed << c.formula;
    // No key has been pressed yet: the hints must already suit the text the field opens with. A
    // complete formula gives Return and the operators, a "(" gives the root.
    EXPECT_EQ(f.hint_line(), c.hints) << c.typed << c.formula;
  }
}

TEST(Editor, FormulaDeletionsWipeTheLastPlace) {
  FormulaField f;
  // Home and two steps to the right put the cursor on place 3, so Ctrl-End keeps "(1" and wipes
  // the nine characters behind it.
  EXPECT_FALSE(f.edit("(1,1)+(2,2)<Home><Right><Right><Ctrl-End>"));
  EXPECT_EQ(f.shown(12), "(1__________");
}

TEST(Editor, PointingAppendsTheCellReference) {
  struct Case {
    const char* script;
    const char* text;
    // The cell cursor starts at 1,1, so four times down and once right reach 5,2. It stays where
    // pointing took it, also when F2 switches pointing off without adding a reference.
    int row, column;  // of the cell cursor afterwards
    int beeps;
  } cases[] = {
      {"(3,4)+<F2><Down><Down><Down><Down><Right><Enter>", "(3,4)+(5,2)", 5, 2, 0},
      {"<F2><Down><Enter>", "(2,1)", 2, 1, 0},
      {"[<F2><Enter>", "[(1,1)", 1, 1, 0},
      {"(1,1)*#2#^<F2><End><Enter>", "(1,1)*#2#^(1,7)", 1, 7, 0},
      {"[(1,1)]>[(2,1)]<F2><Right><Enter>", "[(1,1)]>[(2,1)](1,2)", 1, 2, 0},
      {"<F2><PgDn><Enter>", "(12,1)", 12, 1, 0},
      {"<F2><Ctrl-End><Enter>", "(22,1)", 22, 1, 0},
      // The reference goes to the end, wherever the text cursor stands.
      {"(1,1)-<Home><F2><Down><Enter>", "(1,1)-(2,1)", 2, 1, 0},
      // While pointing the cursor keys leave the text alone.
      {"(1,1)/<F2><Left><Home><Ctrl-End><Right><Enter>", "(1,1)/(22,2)", 22, 2, 0},
      // Refused: no reference may follow here.
      {"(3,4)<F2><Down><Enter>", "(3,4)", 1, 1, 1},
      {"[(1,1)]>[(2,1)](3,1);<F2><Down>", "[(1,1)]>[(2,1)](3,1);", 1, 1, 1},
      {"[(1,1)]<F2>", "[(1,1)]", 1, 1, 1},
      // F2 again switches pointing off; the cursor keys move nothing then.
      {"+<F2><Down><F2><Down><Enter>", "+", 2, 1, 0},
  };
  for (const Case& c : cases) {
    FormulaField f;
    // The result is not checked because the scripts differ: Enter while pointing leaves the field
    // open, but after a refused F2 it ends the field.
    f.edit(c.script);
    EXPECT_EQ(f.text(), c.text) << c.script;
    EXPECT_FALSE(f.s.state.edit.pointing) << c.script;
    EXPECT_EQ(f.s.state.cursor_row, c.row) << c.script;
    EXPECT_EQ(f.s.state.cursor_column, c.column) << c.script;
    EXPECT_EQ(f.beeps(), c.beeps) << c.script;
  }
}

TEST(Editor, ReturnWhilePointingKeepsEditing) {
  FormulaField f;
  // This Enter confirms the cell and ends the pointing, not the field, so edit is still waiting
  // afterwards.
  EXPECT_FALSE(f.edit("(3,4)+<F2><snap><Down><Right><snap><Enter>"));
  EXPECT_EQ(f.text(), "(3,4)+(2,2)");
  // The text has eleven characters now and the cursor stands behind them, ready for the next
  // operator.
  EXPECT_EQ(f.cursor(), 12);
  EXPECT_EQ(f.shown(12), "(3,4)+(2,2)_");
  EXPECT_EQ(f.hint_line(), "(◄─┘) (+) (-) (*) (/) (^)" + blanks(22) + "Einf");
  const auto& snaps = f.s.machine.snapshots();
  // While pointing the status line shows where the cell cursor stands.
  EXPECT_EQ(snaps[1].text(24, 8, 21), "Zei: 2 Spa: 2 Formel:");
  // Cell 2,2 is on screen row 3 and starts at column 3 + 11 = 14. Cell 1,1, where the cursor came
  // from, must have lost its highlight.
  EXPECT_EQ(snaps[1].at(3, 14).attr, cursor_colours(f.s.state));
  EXPECT_EQ(snaps[1].at(2, 3).attr, cell_colours(f.s.state));

  FormulaField g;
  // A second Enter ends the field and returns the finished formula.
  EXPECT_TRUE(g.edit("(3,4)+<F2><Down><Enter><Enter>"));
  EXPECT_EQ(g.text(), "(3,4)+(2,1)");
}

// An appended reference may fill the field up to one place before its end. "(11,1)+" and "(2,1)"
// make twelve characters, so the bracket is cut; a text that is already twelve long gets no part
// of the reference and loses its last character.
TEST(Editor, PointedReferenceIsCutOneShortOfTheField) {
  struct Case {
    const char* script;
    const char* text;
  } cases[] = {
      {"(1,1)+<F2><Down><Enter>", "(1,1)+(2,1)"},     // 11 of 12
      {"(11,1)+<F2><Down><Enter>", "(11,1)+(2,1"},    // 12 would fill it
      {"(11,1)-(22,+<F2><Down><Enter>", "(11,1)-(22,"},  // a full text loses its end
  };
  for (const Case& c : cases) {
    FormulaField f;
    // Narrower than the real formula field, so that short formulas reach the limit.
    f.request.width = 12;
    f.edit(c.script);
    EXPECT_EQ(f.text(), c.text) << c.script;
    EXPECT_LE(f.cursor(), 12) << c.script;
  }
}

TEST(Editor, EscapeWhilePointingEndsWithNothing) {
  FormulaField f;
  // One Esc ends the pointing and the field together and drops the text typed before it.
  EXPECT_TRUE(f.edit("(1,1)+<F2><Down><Esc>"));
  EXPECT_EQ(f.text(), "");
  EXPECT_FALSE(f.s.state.edit.pointing);
  EXPECT_EQ(f.s.state.cursor_row, 2);  // formula input decides where the cursor goes
}

TEST(Editor, FieldsNeverStartPointing) {
  Field f(FieldKind::name, 10);
  // Left over from an earlier field: if opening did not clear it, the first Down would move the
  // cell cursor instead of staying in the text.
  f.s.state.edit.pointing = true;
  EXPECT_TRUE(f.edit("<Down>x<F2><Down><Enter>"));
  EXPECT_EQ(f.text(), "x");
  EXPECT_EQ(f.s.state.cursor_row, 1);
}

TEST(Editor, SecondEntryKeepsTextAndCursor) {
  FormulaField f;
  f.s.state.cursor_cell().formula = "(9,9)";  // not offered again
  f.s.state.input_text = "(1,1)(2,2)";
  // Place 6 is the second opening bracket, so the plus sign is inserted between the two
  // references.
  f.s.state.edit.cursor = 6;
  // The text is drawn by the test, since the fixture puts nothing but "_" on the screen.
  f.s.machine.video().put(25, 9, "(1,1)(2,2)", cell_colours(f.s.state));
  EXPECT_TRUE(f.edit_again("<snap>+<Enter>"));
  EXPECT_EQ(f.text(), "(1,1)+(2,2)");
  const Video& start = f.s.machine.snapshots()[0];
  // Place 6 of a field that starts at column 9 is column 14: the cursor was not moved to the end
  // of the text.
  EXPECT_EQ(start.cursor.col, 9 + 5);
  EXPECT_TRUE(start.cursor.visible);
  EXPECT_EQ(start.text(24, 29, 25), cp437("(◄─┘) (+) (-) (*) (/) (^)"));
}

}  // namespace
