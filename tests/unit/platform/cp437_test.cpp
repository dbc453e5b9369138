/*
 * Checks the conversion between code page 437 bytes and UTF-8 in both directions, first character
 * by character and then for the lines of a whole file. Input without a counterpart is dropped,
 * while a file is converted either completely or not at all. Upper case is checked on code page
 * 437 bytes.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Cp437, GlyphsOfTheScreenBothWays) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {0x01, "☺"}, {0x15, "§"}, {0x18, "↑"}, {0x19, "↓"}, {0x7F, "⌂"}, {0x81, "ü"}, {0x8E, "Ä"},
      {0x99, "Ö"}, {0x9A, "Ü"}, {0xE1, "ß"}, {0xB1, "▒"}, {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"},
      {0xCD, "═"}, {0xF0, "≡"}, {0xF7, "≈"}, {0xF9, "∙"}, {0xFB, "√"}, {0xDE, "▐"}, {'A', "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    EXPECT_EQ(cp437(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
  }
}

// Zero becomes a blank and would come back as 0x20, so the loop starts at 1. The counter is an int
// because a uint8_t would wrap at 255 and never end the loop.
TEST(Cp437, EveryByteSurvivesTheRoundTripExceptTheBlankOfZero) {
  for (int b = 1; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp437(cp437_to_utf8(one)), one) << b;
  }
  EXPECT_EQ(cp437_to_utf8(std::string(1, '\0')), " ");
}

TEST(Cp437, CharactersItLacksAreDropped) {
  EXPECT_EQ(cp437("a€b"), "ab");
  EXPECT_EQ(cp437("x\xE2\x82"), "x");  // cut off in the middle of a character
  EXPECT_EQ(cp437("\xBCok"), "ok");    // a stray continuation byte
  // The literal is split because the hex escape would otherwise take in the b as another digit.
  EXPECT_EQ(cp437("a\x7F" "b"), "ab");  // DEL, where code page 437 has a glyph
}

TEST(Cp437, AUtf8CopyOfAShippedFileComesBackAsCp437) {
  using Lines = std::vector<std::string>;
  // A lone 0x81 is a continuation byte and so no valid UTF-8, which is what marks a file as code
  // page 437 below.
  const std::string cp437_ue = "\x81", utf8_ue = "\xC3\xBC";
  struct Case {
    const char* what;
    Lines lines, expected;
  } cases[] = {
      {"CP437 stays", {"Men" + cp437_ue, "F4"}, {"Men" + cp437_ue, "F4"}},
      {"ASCII stays", {"F4    Hilfe", ""}, {"F4    Hilfe", ""}},
      {"UTF-8 becomes CP437, every line", {"Men" + utf8_ue, "\xE2\x89\x88 \xE2\x88\x9A"}, {"Men" + cp437_ue, "\xF7 \xFB"}},
      {"its byte-order mark goes", {"\xEF\xBB\xBF" "ANFANG:"}, {"ANFANG:"}},
      // One line that is no UTF-8 makes the whole file CP437, even where
      // another line happens to read as UTF-8.
      {"CP437 that looks like UTF-8 in one line", {"\xC3\xBC", "Men" + cp437_ue}, {"\xC3\xBC", "Men" + cp437_ue}},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437_lines(c.lines), c.expected) << c.what;
}

// The ß has no capital in the code page and stays as it is.
TEST(Cp437, UpperCaseIsTheProgramsOwn) {
  EXPECT_EQ(cp437_upper(cp437("tabelle-äöü ß 1")), cp437("TABELLE-ÄÖÜ ß 1"));
}

}  // namespace
