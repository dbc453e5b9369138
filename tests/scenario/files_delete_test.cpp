// File deletion: its own screen over the sheet, which comes back exactly.
#include <gtest/gtest.h>

#include <filesystem>

#include "ui/files/delete_files.h"
#include "harness.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

TEST(DeleteFiles, DeletesTheTypedNameAndRestoresTheScreenExactly) {
  Session s;
  s.run("Hallo<Enter><Down>");
  // The lower-case b.cal must be found by the name B that the field shows, and B.TXT has the same
  // base name, so only the extension can keep it.
  for (const char* name : {"A.CAL", "b.cal", "C.CAL", "B.TXT"}) s.dir.write(name, "");
  // A copy, because delete_files draws on the machine's own video; the last check compares the two
  // cell for cell.
  Video before = s.machine.video();
  int beeps = s.machine.beeps();
  // Snapshot 0 is the empty field, 1 the field with the b in it, and 2 the question after the
  // deletion, which n answers.
  s.call("<snap>b<snap><Enter><snap>n", delete_files);

  const Video& first = s.machine.snapshots()[0];
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(first.at(r, c).attr, attr(0, 7)) << r << "," << c;
  EXPECT_EQ(snapshot_row(s, 0, 23), [] {
    std::string line;
    for (int i = 0; i < 80; ++i) line += "─";
    return line;
  }());
  EXPECT_EQ(snapshot_row(s, 0, 24, 13, 52), "Z E L L W E R K  Tabellenkalkulation - Datei löschen");
  EXPECT_EQ(snapshot_row(s, 0, 3, 1, 31), "    A        B        C        ");
  EXPECT_EQ(snapshot_row(s, 0, 25, 13, 66),
            "Welche Datei soll gelöscht werden ?  " + std::string(15, ' ') + " (Esc)=Abbruch");
  EXPECT_EQ(snapshot_row(s, 1, 25, 50, 2), "B ");
  // The field starts at column 50, so one typed letter puts the cursor at 51. Its shape is taken
  // from the first snapshot: it must not change while typing.
  EXPECT_EQ(s.machine.snapshots()[1].cursor, (TextCursor{25, 51, true, first.cursor.first_line, first.cursor.last_line}));

  EXPECT_FALSE(fs::exists(s.dir.path() / "b.cal"));
  EXPECT_TRUE(fs::exists(s.dir.path() / "B.TXT"));  // only worksheet files go
  // The list is built anew after the deletion: C moves up nine columns into the place of B.
  EXPECT_EQ(snapshot_row(s, 2, 3, 1, 31), "    A        C                 ");
  EXPECT_EQ(snapshot_row(s, 2, 25, 13, 66), "Möchten Sie noch eine Datei löschen  (j) oder (n) ?" + std::string(15, ' '));
  EXPECT_FALSE(s.machine.snapshots()[2].cursor.visible);

  EXPECT_EQ(s.machine.beeps(), beeps);
  EXPECT_TRUE(s.machine.video() == before);
}

TEST(DeleteFiles, NamesThatAreNoWorksheetFileOfTheDirectoryNeverReachIt) {
  struct Case {
    const char* typed;
    const char* survivor;  // a file of this name exists and stays
  };
  // In the first four cases the survivor has just the name that the typed text would give in upper
  // case with .CAL added, so a name that slipped through would find a file to delete.
  const Case cases[] = {
      {"x\\y", "X\\Y.CAL"},   // a directory separator to DOS
      {"a:b", "A:B.CAL"},     // a drive
      {"a.b", "A.B.CAL"},     // an extension of its own
      {"<Ctrl-A>a", "\x01" "A.CAL"},
      {"<F5>", "A.CAL"},      // a key code
      {"  ", "A.CAL"},        // nothing but blanks
      {"nix", "A.CAL"},       // does not exist
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s;
    s.dir.write(c.survivor, "bleibt");
    // A.CAL is there in every case. It would go if a bad character were merely dropped, as with
    // Ctrl+A before the a.
    if (std::string(c.survivor) != "A.CAL") s.dir.write("A.CAL", "bleibt");
    s.run("");
    int beeps = s.machine.beeps();
    s.call(std::string(c.typed) + "<Enter>n", delete_files);
    EXPECT_EQ(s.machine.beeps(), beeps + 1);
    EXPECT_TRUE(fs::exists(s.dir.path() / c.survivor));
    EXPECT_TRUE(fs::exists(s.dir.path() / "A.CAL"));
  }
}

TEST(DeleteFiles, TheFieldTakesEightCharactersAndBackspaceStopsAtEmpty) {
  Session s;
  s.dir.write("ABCDEFGH.CAL", "");
  // Of the ten letters i and j are dropped. The second run of backspaces is longer than the seven
  // letters left, and the full name typed afterwards must still fit and delete the file.
  s.call("abcdefghij<snap><BS><snap><BS><BS><BS><BS><BS><BS><BS><BS><snap>abcdefgh<Enter>j<snap><Esc>", delete_files);
  EXPECT_EQ(snapshot_row(s, 0, 25, 50, 9), "ABCDEFGH ");
  EXPECT_EQ(snapshot_row(s, 1, 25, 50, 9), "ABCDEFG  ");
  EXPECT_EQ(snapshot_row(s, 2, 25, 50, 9), "         ");
  EXPECT_FALSE(fs::exists(s.dir.path() / "ABCDEFGH.CAL"));
  // J: the screen again, without a list now, and an empty field.
  EXPECT_EQ(snapshot_row(s, 3, 3), std::string(80, ' '));
  EXPECT_EQ(snapshot_row(s, 3, 25, 13, 38), "Welche Datei soll gelöscht werden ?   ");
}

}  // namespace
