/*
 * Checks that parsing the lines of a configuration gives the keys, settings and colours, plus a
 * message for a line that is turned down. The tests start from one complete list of lines and
 * alter it: a value swapped by its number, a marker spoiled or cut off, lines taken out or added.
 * Value lines count from 1 behind ANFANG:, and the messages use the same count.
 */
#include "engine/config/config_reader.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

// A complete, valid file whose value lines can be replaced one at a time.
std::vector<std::string> valid_lines() {
  return {"Beschreibung", "ANFANG:", "F1", "F2", "F3", "F4", "F5", "F9", "F10", "5", "2", "66", "J", "N",
          "1",            "15",      "7",  "4",  "0",  "3",  "15", "0",  "10", "15",  "8", "7", "1", "15",
          "ENDE:",        "nach dem Ende"};
}

std::vector<std::string> with_line(int n, const std::string& text) {
  auto lines = valid_lines();
  // n runs from 1 to 26; 27 would overwrite ENDE: itself.
  lines[1 + n] = text;
  return lines;
}

TEST(Configuration, AValidFileSetsEverySetting) {
  Configuration c = parse_configuration(valid_lines());
  EXPECT_TRUE(c.rejected.empty());
  EXPECT_EQ(c.settings.keys.help, Key::function(1));
  EXPECT_EQ(c.settings.keys.calculator, Key::function(9));
  EXPECT_EQ(c.settings.keys.menu_switch, Key::function(10));
  EXPECT_EQ(c.settings.saver_delay, 5);
  EXPECT_EQ(c.settings.printer_port, "LPT2:");
  EXPECT_EQ(c.settings.page_row, 66);
  EXPECT_EQ(c.settings.pause_wait, 'J');
  EXPECT_EQ(c.settings.form_feed, 'N');
  EXPECT_EQ(c.colours.cell_bg, 1);
  EXPECT_EQ(c.colours.bar_bg, 7);
  EXPECT_EQ(c.colours.key_bg, 7);
  EXPECT_EQ(c.colours.bar_text, 4);
  EXPECT_EQ(c.colours.key_text, 4);
  EXPECT_EQ(c.colours.cursor_text, 15);
  EXPECT_EQ(c.colours.calculator, (std::array<int, 4>{0, 10, 15, 8}));
  EXPECT_EQ(c.colours.preview, (std::array<int, 3>{7, 1, 15}));
}

TEST(Configuration, ValuesOutOfRange) {
  struct Case {
    int line;
    const char* text;
    const char* rejected;  // the message, or "" when the line is taken or replaced silently
  } cases[] = {
      {1, "F11", "Fehler in der Konfigurations-Datei in Zeile 1:  "},
      {3, "F12 Kommentar", "Fehler in der Konfigurations-Datei in Zeile 3: F12  "},
      {1, "F10   Hilfe", ""},
      {8, "90", ""},
      {9, "4", ""},
      {10, "5", ""},
      {11, "x", ""},
      {13, "16", "Fehler in der Konfigurations-Datei in Zeile 13:  "},
      {17, "-1 Farbe", "Fehler in der Konfigurations-Datei in Zeile 17: -1  "},
  };
  for (const Case& c : cases) {
    Configuration cfg = parse_configuration(with_line(c.line, c.text));
    // The message quotes the text before the first blank; a line without a blank, such as F11,
    // leaves that place empty.
    std::string expected = c.rejected;
    if (expected.empty()) {
      EXPECT_TRUE(cfg.rejected.empty()) << c.text;
    } else {
      ASSERT_EQ(cfg.rejected.size(), 1u) << c.text;
      EXPECT_EQ(cfg.rejected[0], cp437(expected)) << c.text;
    }
  }
  EXPECT_FALSE(parse_configuration(with_line(1, "F11")).settings.keys.help.is_extended());
  EXPECT_EQ(parse_configuration(with_line(1, "F10   Hilfe")).settings.keys.help, Key::function(10));
  // Neither the 90 nor the 5 of the valid file: the delay falls back to 4.
  EXPECT_EQ(parse_configuration(with_line(8, "90")).settings.saver_delay, 4);
  EXPECT_EQ(parse_configuration(with_line(8, "0")).settings.saver_delay, 0);
  EXPECT_EQ(parse_configuration(with_line(9, "4")).settings.printer_port, "LPT1:");
  EXPECT_EQ(parse_configuration(with_line(10, "5")).settings.page_row, 66);
  EXPECT_EQ(parse_configuration(with_line(11, "x")).settings.pause_wait, 'J');
  EXPECT_EQ(parse_configuration(with_line(12, "n")).settings.form_feed, 'N');
  // A rejected colour becomes 0 and not the 1 of the valid file.
  EXPECT_EQ(parse_configuration(with_line(13, "16")).colours.cell_bg, 0);
}

TEST(Configuration, OnlyTheLinesBetweenTheMarkersCount) {
  auto lines = valid_lines();
  lines[0] = "F12 oberhalb wird nicht gelesen";
  lines.push_back("99");
  EXPECT_TRUE(parse_configuration(lines).rejected.empty());
}

TEST(Configuration, EndingAfterLineTwelveLeavesAllColoursBlack) {
  auto lines = valid_lines();
  lines.erase(lines.begin() + 14, lines.end() - 2);
  Configuration c = parse_configuration(lines);
  EXPECT_EQ(c.settings.form_feed, 'N');
  EXPECT_EQ(c.colours, ColourRoles{});
}

TEST(Configuration, MissingMarkersAndExtraLinesGiveNoMessage) {
  auto no_start = valid_lines();
  // Without its colon the marker is not recognised, so no value is read and the help key stays
  // empty.
  no_start[1] = "ANFANG";
  Configuration c = parse_configuration(no_start);
  EXPECT_TRUE(c.rejected.empty());
  EXPECT_TRUE(c.settings.keys.help.empty());

  auto no_end = valid_lines();
  no_end.resize(no_end.size() - 2);
  EXPECT_EQ(parse_configuration(no_end).colours.preview[2], 15);

  auto extra = valid_lines();
  extra.insert(extra.end() - 2, {"77", "F99"});
  c = parse_configuration(extra);
  EXPECT_TRUE(c.rejected.empty());
  EXPECT_EQ(c.colours.preview[2], 15);
}

TEST(Configuration, RejectedLinesAreReportedInOrder) {
  auto lines = with_line(2, "x");
  lines[1 + 14] = "20";
  Configuration c = parse_configuration(lines);
  ASSERT_EQ(c.rejected.size(), 2u);
  EXPECT_NE(c.rejected[0].find("Zeile 2:"), std::string::npos);
  EXPECT_NE(c.rejected[1].find("Zeile 14:"), std::string::npos);
}

}  // namespace
