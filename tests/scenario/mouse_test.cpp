// The mouse: clicks in every mouse context, the cursor and window moves they
// make, the words they type into fields, and holding a button down.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "../fixtures/golden_sheet.h"
#include "harness.h"
#include "ui/ops/cell_copy.h"
#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"

namespace fs = std::filesystem;

namespace {

// The key a key script names ("<Alt-N>", "J", "√"); nothing for "".
std::optional<Key> named_key(std::string_view script) {
  for (const ScriptItem& item : parse_key_script(script))
    if (const Event* e = std::get_if<Event>(&item))
      if (const Key* k = std::get_if<Key>(e)) return *k;
  return std::nullopt;
}

std::string key_text(std::optional<Key> key) {
  if (!key) return "nothing";
  return "{" + std::to_string(key->code) + "," + std::to_string(key->scan) + "}";
}

// The click as the key reader of the place the script left open turns it
// into a key: the script ends inside the dialogue, which leaves its screen
// and its mouse context as they are.
std::optional<Key> click_at_place(Session& s, std::string_view click) {
  s.machine.queue(click);
  s.machine.queue("<wait 1>");
  return read_key_within(s.state, 0.5);
}

TEST(Mouse, EveryContextTurnsItsPlacesIntoTheirKeys) {
  struct Case {
    const char* place;
    const char* script;  // from the main menu to the place that reads keys
    const char* click;
    const char* key;     // as a key script names it; "" for none
    bool beeps = false;
    void (*dialogue)(State&) = nullptr;  // run on the script instead of the main loop
  } cases[] = {
      // The main menu bar, its hot keys and the sheet marker.
      {"Haupt: Laden", "", "<click 2,25>", "<Alt-L>"},
      {"Haupt: Abspeichern", "", "<click 18,25>", "<Alt-A>"},
      {"Haupt: Drucken", "", "<click 20,25>", "<Alt-D>"},
      {"Haupt: Calkulieren", "", "<click 38,25>", "<Alt-C>"},
      {"Haupt: Breite", "", "<click 40,25>", "<Alt-B>"},
      {"Haupt: Umschalten", "", "<click 56,25>", "<Alt-U>"},
      {"Haupt: Neu", "", "<click 58,25>", "<Alt-N>"},
      {"Haupt: Neu, last letter", "", "<click 60,25>", "<Alt-N>"},
      {"Haupt: Ende", "", "<click 65,25>", "<Alt-E>"},
      {"Haupt: between words", "", "<click 61,25>", ""},
      {"Haupt: file-delete key F6", "", "<click 69,25>", "<F6>"},
      {"Haupt: preview key F7", "", "<click 71,25>", "<F7>"},
      {"Haupt: calculator key F9", "", "<click 75,25>", "<F9>"},
      {"Haupt: menu-switch key F8", "", "<click 79,25>", "<F8>"},
      {"Haupt: sheet marker on sheet A", "", "<click 6,24>", "<Ctrl-B>"},
      {"Haupt: sheet marker on sheet B", "<Alt-U>", "<click 2,24>", "<Ctrl-A>"},
      {"Haupt: status line", "", "<click 20,24>", ""},
      {"Haupt: ≡≡", "", "<click 1,1>", "<Alt-E>"},
      {"Haupt: ruler", "", "<click 79,1>", "<Alt-B>"},
      {"Haupt: up arrow", "", "<click 80,2>", "<Up>"},
      {"Haupt: down arrow", "", "<click 80,23>", "<Down>"},
      {"Haupt: right button", "", "<right 40,10>", "<Esc>"},
      {"Haupt: middle button", "", "<middle 40,10>", "<F8>"},
      // The entry menu bar.
      {"Eingabe: Wert", "<F8>", "<click 2,25>", "<Alt-W>"},
      {"Eingabe: Text", "<F8>", "<click 10,25>", "<Alt-T>"},
      {"Eingabe: Formel", "<F8>", "<click 12,25>", "<Alt-F>"},
      {"Eingabe: Grafik", "<F8>", "<click 24,25>", "<Alt-G>"},
      {"Eingabe: Kopieren", "<F8>", "<click 26,25>", "<Alt-K>"},
      {"Eingabe: Springen", "<F8>", "<click 42,25>", "<Alt-S>"},
      {"Eingabe: Radieren", "<F8>", "<click 44,25>", "<Alt-R>"},
      {"Eingabe: Übergeben", "<F8>", "<click 61,25>", "<Alt-Ü>"},
      {"Eingabe: between words", "<F8>", "<click 6,25>", ""},
      {"Eingabe: row-and-column-menu key F5", "<F8>", "<click 68,25>", "<F5>"},
      {"Eingabe: preview key F7", "<F8>", "<click 72,25>", "<F7>"},
      {"Eingabe: calculator key F9", "<F8>", "<click 74,25>", "<F9>"},
      {"Eingabe: menu-switch key F8", "<F8>", "<click 77,25>", "<F8>"},
      {"Eingabe: sheet marker", "<F8>", "<click 2,24>", "<Ctrl-B>"},
      {"Eingabe: ≡≡", "<F8>", "<click 2,1>", "<Alt-E>"},
      {"Eingabe: ruler", "<F8>", "<click 3,1>", "<Alt-B>"},
      // The row and column menu: its letters, and Return once the hint shows.
      {"Zl.Sp: Zeile", "<F8><F5>", "<click 2,25>", "Z"},
      {"Zl.Sp: Spalte", "<F8><F5>", "<click 13,25>", "S"},
      {"Zl.Sp: einfügen", "<F8><F5>", "<click 17,25>", "e"},
      {"Zl.Sp: löschen", "<F8><F5>", "<click 32,25>", "l"},
      {"Zl.Sp: kopieren", "<F8><F5>", "<click 34,25>", "k"},
      {"Zl.Sp: tauschen", "<F8><F5>", "<click 50,25>", "t"},
      {"Zl.Sp: sortieren", "<F8><F5>", "<click 52,25>", "s"},
      {"Zl.Sp: fixieren", "<F8><F5>", "<click 69,25>", "f"},
      {"Zl.Sp: no Return hint yet", "<F8><F5>", "<click 77,25>", ""},
      // The hint is clicked on row 25, where the editor draws it; row 24
      // above it shows none of it.
      {"Zl.Sp: the Return hint", "<F8><F5>ZE", "<click 77,25>", "<Enter>"},
      {"Zl.Sp: not above the Return hint", "<F8><F5>ZE", "<click 77,24>", ""},
      {"Zl.Sp: the ruler gives no command", "<F8><F5>", "<click 30,1>", ""},
      {"Zl.Sp: the grid is quiet", "<F8><F5>", "<click 30,10>", ""},
      // The formula hint line.
      {"Formel: (√)", "(", "<click 68,24>", "√"},
      {"Formel: (√), its bracket", "(", "<click 67,24>", "√"},
      {"Formel: beside (√)", "(", "<click 70,24>", ""},
      {"Formel: (F2)", "[", "<click 72,24>", "<F2>"},
      {"Formel: (F2), its bracket", "[", "<click 74,24>", "<F2>"},
      {"Formel: Return of the operator hint", "(1,1)", "<click 30,24>", "<Enter>"},
      {"Formel: (+)", "(1,1)", "<click 36,24>", "+"},
      {"Formel: (-)", "(1,1)", "<click 39,24>", "-"},
      {"Formel: (*)", "(1,1)", "<click 45,24>", "*"},
      {"Formel: (/)", "(1,1)", "<click 48,24>", "/"},
      {"Formel: (^)", "(1,1)", "<click 52,24>", "^"},
      {"Formel: between the operators", "(1,1)", "<click 34,24>", ""},
      {"Formel: (<)", "[(1,1)]", "<click 56,24>", "<lt>"},
      {"Formel: (>)", "[(1,1)]", "<click 60,24>", ">"},
      {"Formel: (=)", "[(1,1)]", "<click 64,24>", "="},
      {"Formel: (<) is gone after >", "[(1,1)]>", "<click 56,24>", ""},
      {"Formel: (=) after >", "[(1,1)]>", "<click 65,24>", "="},
      {"Formel: (F2) is not shown", "(1,1)", "<click 72,24>", ""},
      {"Formel: the grid while not pointing", "(1,1)", "<click 30,10>", ""},
      {"Formel: the ruler", "(1,1)", "<click 30,1>", ""},
      // Line drawing: the question's words only.
      {"Grafik: (e)infachen", "<F8><Alt-G>", "<click 23,25>", "e"},
      {"Grafik: (d)oppelten", "<F8><Alt-G>", "<click 50,25>", "d"},
      {"Grafik: (Esc)", "<F8><Alt-G>", "<click 70,25>", "<Esc>"},
      {"Grafik: between words", "<F8><Alt-G>", "<click 36,25>", ""},
      {"Grafik: the ruler", "<F8><Alt-G>", "<click 30,1>", ""},
      // Freezing rows.
      {"zl.fix: (Esc)", "<F8><F5>ZF<Enter>", "<click 65,24>", "<Esc>"},
      {"zl.fix: setzen", "<F8><F5>ZF<Enter>", "<click 30,25>", "S"},
      {"zl.fix: aufheben", "<F8><F5>ZF<Enter>", "<click 49,25>", "A"},
      {"zl.fix: between words", "<F8><F5>ZF<Enter>", "<click 37,25>", ""},
      // The sort order.
      {"Sortierordnung: Zahlen", "<F8><F5>SS<Enter>2<Enter>5<Enter>", "<click 57,25>", "Z"},
      {"Sortierordnung: Text", "<F8><F5>SS<Enter>2<Enter>5<Enter>", "<click 68,25>", "T"},
      {"Sortierordnung: Datum", "<F8><F5>SS<Enter>2<Enter>5<Enter>", "<click 75,25>", "D"},
      {"Sortierordnung: (Esc) = Abbruch", "<F8><F5>SS<Enter>2<Enter>5<Enter>", "<click 69,24>", "<Esc>"},
      {"Sortierordnung: the grid is quiet", "<F8><F5>SS<Enter>2<Enter>5<Enter>", "<click 30,10>", ""},
      // Saving: name, format, overwriting.
      {"Speichern: the name field", "<Alt-A>", "<click 40,25>", "<Enter>"},
      {"Speichern: the name field's end", "<Alt-A>", "<click 47,25>", "<Enter>"},
      {"Speichern: the prompt", "<Alt-A>", "<click 20,25>", ""},
      {"Speichern: the grid is quiet", "<Alt-A>", "<click 30,10>", ""},
      {"cal oder txt: (Return)", "<Alt-A>X<Enter>", "<click 20,25>", "<Enter>"},
      {"cal oder txt: (Return), its end", "<Alt-A>X<Enter>", "<click 27,25>", "<Enter>"},
      {"cal oder txt: (A)", "<Alt-A>X<Enter>", "<click 55,25>", "A"},
      {"cal oder txt: between", "<Alt-A>X<Enter>", "<click 40,25>", ""},
      {"überschreiben: (j)a", "<Alt-A>OLD<Enter><Enter>", "<click 60,25>", "j"},
      {"überschreiben: (n)ein", "<Alt-A>OLD<Enter><Enter>", "<click 75,25>", "n"},
      {"überschreiben: the file name", "<Alt-A>OLD<Enter><Enter>", "<click 30,25>", ""},
      // Printing: the readiness question; the page field takes no clicks.
      {"Drucken: (J)a", "<Alt-D><Enter>", "<click 31,25>", "j"},
      {"Drucken: (N)ein", "<Alt-D><Enter>", "<click 46,25>", "n"},
      {"Drucken: the grid is quiet", "<Alt-D><Enter>", "<click 30,10>", ""},
      {"the page field: no mouse", "<Alt-D>", "<click 42,25>", ""},
      {"the page field: no right button", "<Alt-D>", "<right 42,25>", ""},
      // The save question of New and End.
      {"Neu.Ende: (J)a", "x<Enter><Alt-N>", "<click 33,13>", "J"},
      {"Neu.Ende: (J)a, its end", "x<Enter><Alt-N>", "<click 36,13>", "J"},
      {"Neu.Ende: (N)ein", "x<Enter><Alt-N>", "<click 43,13>", "N"},
      {"Neu.Ende: (N)ein, its end", "x<Enter><Alt-N>", "<click 48,13>", "N"},
      {"Neu.Ende: oder", "x<Enter><Alt-N>", "<click 40,13>", ""},
      {"Neu.Ende: the bars beep", "x<Enter><Alt-N>", "<click 58,25>", "", true},
      {"Neu.Ende: right button", "x<Enter><Alt-N>", "<right 58,25>", "<Esc>"},
      // File deletion: the answers of row 25, each while its prompt shows.
      {"Datei löschen: (Esc)=Abbruch", "<F6>", "<click 66,25>", "<Esc>"},
      {"Datei löschen: the name field types no j", "<F6>", "<click 50,25>", ""},
      {"Datei löschen: (j)", "<F6>X<Enter>", "<click 51,25>", "j"},
      {"Datei löschen: (n)", "<F6>X<Enter>", "<click 61,25>", "n"},
      {"Datei löschen: no (Esc) at the question", "<F6>X<Enter>", "<click 68,25>", ""},
      // Copying: the row numbers beep, the bars too.
      {"Kopieren: the row numbers", "", "<click 1,10>", "", true, cell_copy},
      {"Kopieren: the bar", "", "<click 30,25>", "", true, cell_copy},
      {"Kopieren: the ruler", "", "<click 30,1>", "", false, cell_copy},
      {"Kopieren: the help mark", "", "<click 80,1><Esc>", "", false, cell_copy},
      // Loading: what is no name of the list beeps. The list is known by its
      // own colours: the bars have the black background as well, and their
      // words are no names.
      {"Laden: the prompt", "<Alt-L>", "<click 5,25>", "", true},
      {"Laden: the ruler", "<Alt-L>", "<click 30,1>", ""},
  };
  for (const Case& c : cases) {
    Session s;
    s.dir.write("OLD.CAL", "");
    s.run(c.dialogue ? "" : c.script);
    if (c.dialogue) s.call(c.script, c.dialogue);
    int beeps = s.machine.beeps();
    std::optional<Key> key = click_at_place(s, c.click);
    EXPECT_EQ(key_text(key), key_text(named_key(c.key))) << c.place;
    EXPECT_EQ(s.machine.beeps() - beeps, c.beeps ? 1 : 0) << c.place;
  }
}

TEST(Mouse, GridClicksMoveTheCursorAndTheWindow) {
  expect_moves({
      {"a cell", "<click 26,6>", 0, {1, 5, 5, 3}},
      {"the first character of a cell", "<click 14,2>", 0, {1, 1, 1, 2}},
      {"the last character of a cell", "<click 13,2>", 0, {1, 1, 1, 1}},
      {"a cell in a scrolled window", "<PgDn><click 3,23>", 0, {12, 33, 22, 1}},
      {"the row numbers do nothing", "<Down><click 1,10>", 0, {1, 2, 2, 1}},
      {"a frozen row does nothing", "<click 30,3>", 2, {1, 3, 3, 1}},
      {"the first row below the frozen ones", "<Down><click 30,4>", 2, {1, 3, 3, 3}},
      {"the scroll bar's top row shows row 1", "<PgDn><PgDn><click 80,3>", 0, {1, 22, 22, 1}},
      {"the scroll bar's last row shows rows 75 to 96", "<Down><Down><Down><Down><click 80,22>", 0,
       {75, 75, 1, 1}},
      {"a jump keeps a cursor on its row while visible", "<Ctrl-End><click 80,4>", 0, {5, 22, 18, 1}},
      {"a half step rounds to the even top", "<click 80,6>", 0, {12, 12, 1, 1}},
      {"the arrows are the cursor keys", "<click 80,23><click 80,23><click 80,2>", 0, {1, 2, 2, 1}},
      {"the down arrow scrolls at the bottom", "<Ctrl-End><click 80,23>", 0, {2, 23, 22, 1}},
  });
}

TEST(Mouse, GridClickShowsTheCellCursorAndTheScrollBarJumpTheWindow) {
  Session s;
  s.run("<click 26,6>");
  EXPECT_EQ(s.text(24, 8, 13), "Zei: 5 Spa: 3");
  EXPECT_EQ(s.attr_at(6, 25), cursor_colours(s.state));
  EXPECT_EQ(s.attr_at(2, 3), cell_colours(s.state));
  s.run("<click 80,22>");
  EXPECT_EQ(s.text(2, 1, 2), "75");
  EXPECT_EQ(s.text(23, 1, 2), "96");
  EXPECT_EQ(s.text(22, 80, 1), "▒");
  EXPECT_EQ(s.text(24, 8, 13), "Zei:75 Spa: 3");
}

TEST(Mouse, AClickOnNeuStartsNewExactlyLikeAltN) {
  Session by_key, by_mouse;
  by_key.run("Hallo<Enter><Alt-N><snap>");
  // "(N)ein" in the box gives the sheet up: New goes on and clears it.
  by_mouse.run("Hallo<Enter><click 58,25><snap><click 45,13>");
  EXPECT_EQ(snapshot_row(by_mouse, 0, 10, 27, 29), " ║ Möchten Sie die Tabelle ║ ");
  EXPECT_TRUE(by_mouse.machine.snapshots().at(0) == by_key.machine.snapshots().at(0));
  EXPECT_EQ(by_mouse.state.working.at(1, 1).display, std::string(11, ' '));
  EXPECT_FALSE(by_mouse.state.current_flags().modified);
}

TEST(Mouse, ButtonsAndTheSheetMarker) {
  Session s;
  s.run("<middle 40,10><snap><click 4,24><snap><click 4,24><snap><middle 40,10><snap>");
  EXPECT_EQ(snapshot_row(s, 0, 25, 1, 11), " Wert Text ");
  EXPECT_EQ(snapshot_row(s, 1, 24, 2, 5), "[∙B∙]");
  EXPECT_EQ(snapshot_row(s, 1, 25, 1, 11), " Wert Text ");  // the entry menu stays
  EXPECT_EQ(snapshot_row(s, 2, 24, 2, 5), "[∙A∙]");
  EXPECT_EQ(snapshot_row(s, 3, 25, 1, 7), " Laden ");

  // A right click at the save question is Esc: New is cancelled.
  Session question;
  question.run("x<Enter><click 58,25><right 40,5><snap>");
  EXPECT_TRUE(question.state.current_flags().modified);
  EXPECT_EQ(question.state.working.at(1, 1).display.substr(0, 1), "x");
  EXPECT_EQ(snapshot_row(question, 0, 25, 1, 7), " Laden ");
}

TEST(Mouse, TheEntryMenuTakesEndAndWidthsFromTheMouseOnly) {
  Session keyboard;
  EXPECT_FALSE(keyboard.run("<F8><Alt-E><Alt-B><snap>"));
  EXPECT_EQ(snapshot_row(keyboard, 0, 25, 1, 6), " Wert ");

  Session ruler;
  ruler.run("<F8><click 30,1><snap>");
  EXPECT_NE(snapshot_row(ruler, 0, 25, 1, 6), " Wert ");
  EXPECT_EQ(ruler.state.mouse_context, MouseContext::none);  // the width editor reads the keyboard

  Session end;
  EXPECT_TRUE(end.run("<F8><click 1,1>"));

  // The sheet marker clicked, then Alt+E typed: the key is the keyboard's.
  Session after_click;
  EXPECT_FALSE(after_click.run("<F8><click 4,24><Alt-E><snap>"));
  EXPECT_EQ(snapshot_row(after_click, 0, 24, 2, 5), "[∙B∙]");
  EXPECT_EQ(snapshot_row(after_click, 0, 25, 1, 6), " Wert ");
}

TEST(Mouse, TheHelpMarkOpensTheHelpOfThePlace) {
  Session s;
  s.dir.write("ZELLWERK.DOC", cp437("Kopf\r\n#EINGABEMENUE#\r\nHilfe zum Eingabemenü\r\n#\r\n"));
  s.run("<F8><snap><click 80,1><snap><Esc><snap>");
  EXPECT_EQ(snapshot_row(s, 1, 1, 1, 23), " Hilfe zum Eingabemenü ");
  EXPECT_TRUE(s.machine.snapshots().at(2) == s.machine.snapshots().at(0));
}

TEST(Mouse, HoldingTheDownArrowMovesOneRowEveryFifthOfASecond) {
  Session s;
  s.run("<press 80,23><wait 0.45><release 80,23><wait 1>");
  EXPECT_EQ(s.state.cursor_row, 4);  // at the press, after 0.2 and after 0.4 seconds
  // Dragged along the bar while held, the window follows the pointer.
  s.run("<press 80,3><wait 0.1><press 80,22><wait 0.15><release 80,22>");
  EXPECT_EQ(s.state.window_top, 75);
  // Clicks that give commands or answers happen once, however long held.
  s.run("<press 2,24><wait 0.3><release 2,24>");
  EXPECT_EQ(s.text(24, 2, 5), "[∙B∙]");
}

TEST(Mouse, PointingAtACellWithTheMouseAppendsItsReference) {
  Session s;
  // A click on a cell chooses it; a click where the screen has background 0
  // (the row numbers) takes it, as Return does. The hint line then gives an
  // operator; pointing again, the arrows move the cell cursor, the scroll
  // bar only moves the window; Return of the hint line ends the formula.
  s.run("(1,1)+<F2><click 15,6><snap><click 1,6><snap><click 36,24><F2><click 80,23><click 80,23><click 80,3>"
        "<snap><Enter><click 30,24>");
  ASSERT_EQ(s.machine.snapshots().size(), 3u);
  EXPECT_EQ(snapshot_row(s, 0, 25, 9, 12), "(1,1)+______");
  EXPECT_EQ(snapshot_row(s, 0, 24, 8, 13), "Zei: 5 Spa: 2");
  EXPECT_EQ(snapshot_row(s, 1, 25, 9, 12), "(1,1)+(5,2)_");
  EXPECT_EQ(snapshot_row(s, 2, 25, 9, 18), "(1,1)+(5,2)+______");
  EXPECT_EQ(s.state.working.at(1, 1).formula, "(1,1)+(5,2)+(7,2)");
  EXPECT_EQ(where(s.state), (Position{1, 1, 1, 1}));
}

TEST(Mouse, ARowFieldTakesTheClickedRow) {
  Session s;
  s.run("Hallo<Enter><F8><F5>ZE<Enter><click 40,4>");
  EXPECT_EQ(s.state.working.at(4, 1).display.substr(0, 5), "Hallo");
  EXPECT_EQ(s.state.working.at(1, 1).display, std::string(11, ' '));

  // The arrows page; only the cell cursor is drawn, and the field still
  // takes digits only.
  Session paged, typed;
  paged.run("<F8><F5>ZE<Enter><click 80,23>");
  typed.run("<F8><F5>ZE<Enter><click 80,23>a");
  EXPECT_EQ(paged.state.window_top, 12);
  EXPECT_EQ(paged.state.cursor_row, 12);
  EXPECT_EQ(paged.text(24, 8, 6), "Zei: 1");
  EXPECT_EQ(typed.machine.beeps(), paged.machine.beeps() + 1);
  EXPECT_EQ(typed.state.input_text, "");
}

TEST(Mouse, CopyTargetsAreClickedCells) {
  Session s;
  s.run("Hallo<Enter>");
  s.call("<click 15,4><snap><click 26,5>", cell_copy);
  EXPECT_NE(snapshot_row(s, 0, 25, 1, 80).find("3,2_"), std::string::npos);
  for (int r : {3, 4})
    for (int c : {2, 3}) EXPECT_EQ(s.state.working.at(r, c).display, "Hallo      ") << r << "," << c;
  EXPECT_EQ(s.state.working.at(5, 3).display, std::string(11, ' '));
  EXPECT_EQ(where(s.state), (Position{1, 3, 3, 2}));
  // Paging while the target is asked for keeps the editor's indicator.
  s.call("<click 80,23>", cell_copy);
  EXPECT_EQ(s.state.window_top, 12);
  EXPECT_EQ(s.text(24, 76, 4), "Einf");
}

// The list stands in bar text on the cell text colour (grey with the shipped
// colours, not black): a click is tested against the colours it is drawn in.
TEST(Mouse, ALoadListNameIsChosenByTwoClicks) {
  Session s;
  s.dir.write("BETA.CAL", fixture_bytes("GOLDEN.CAL"));
  s.dir.write("ALPHA.CAL", fixture_bytes("GOLDEN.CAL"));
  s.run("<Alt-L><click 16,3><snap><click 6,3><snap><click 9,3>");
  EXPECT_EQ(snapshot_row(s, 0, 25, 34, 8), "BETA____");
  EXPECT_EQ(s.machine.snapshots().at(0).cursor.col, 38);  // the editor's cursor behind the name
  EXPECT_EQ(snapshot_row(s, 1, 25, 34, 8), "ALPHA___");
  EXPECT_EQ(s.state.names.name, "ALPHA");
  EXPECT_EQ(s.state.mouse_context, MouseContext::main_menu);
}

TEST(Mouse, ADeleteListNameIsChosenByTwoClicks) {
  Session s;
  s.run("<snap>");
  for (const char* name : {"ALPHA.CAL", "BETA.CAL"}) s.dir.write(name, "");
  s.run("<F6>X<click 15,3><snap><click 16,3><click 60,25><snap>");
  EXPECT_EQ(snapshot_row(s, 1, 25, 50, 6), "BETA  ");  // the click replaced the X
  EXPECT_FALSE(fs::exists(s.dir.path() / "BETA.CAL"));
  EXPECT_TRUE(fs::exists(s.dir.path() / "ALPHA.CAL"));
  EXPECT_TRUE(s.machine.snapshots().at(2) == s.machine.snapshots().at(0));
}

TEST(Mouse, AnEmptyMouseContextIgnoresTheMouse) {
  Session s;
  s.run("<F8>7<click 58,25><right 58,25><middle 58,25><Enter>");
  EXPECT_EQ(s.state.working.at(1, 1).display, "       7.00");
  EXPECT_EQ(s.text(25, 1, 6), " Wert ");
}

}  // namespace
