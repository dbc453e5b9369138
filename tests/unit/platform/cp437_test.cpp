/*
 * Converts between bytes of code page 437 and UTF-8 in both directions, and checks what becomes of
 * characters without a byte and of letters put into upper case.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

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

TEST(Cp437, EveryByteSurvivesTheRoundTripExceptTheBlankOfZero) {
  // Zero is left out because it turns into a space, and a space comes back as 0x20.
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
}

TEST(Cp437, UpperCaseIsTheProgramsOwn) {
  // The umlauts are raised along with the plain letters, while ß, which has no capital in this
  // code page, stays.
  EXPECT_EQ(cp437_upper(cp437("tabelle-äöü ß 1")), cp437("TABELLE-ÄÖÜ ß 1"));
}

}  // namespace
