/*
 * Checks the tables that carry text between CP437 and a terminal's single-byte locale. glyph_table
 * gives one output character for a CP437 byte under a named codeset, and typed_bytes turns such a
 * table round for input. ascii_stand_in and utf8_codeset are checked on their own.
 */
#include "platform/posix/glyph_table.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

TEST(GlyphTable, TheLocaleCharacterSetWhereItHasTheGlyph) {
  struct Case {
    const char* codeset;
    const char* text;  // CP437 from this UTF-8
    std::string want;
  };
  // Literals are split after a hex escape when a hex digit follows: "\xDF" "e" joined would read
  // as one longer escape.
  const Case cases[] = {
      {"ISO-8859-1", "Größe §", "Gr\xF6\xDF" "e \xA7"},
      {"ISO-8859-1", "╔═╗│≈░█", "+-+|~##"},
      {"ISO-8859-15", "ä½", "\xE4" "2"},  // the euro set has no one-half
      {"ANSI_X3.4-1968", "Größe ╔═╗ ≈ ☺", "Grose +-+ ~ O"},
      {"no-such-codeset", "Ärger", "Arger"},
  };
  for (const Case& k : cases) {
    GlyphTable table = glyph_table(k.codeset);
    std::string got;
    // An unsigned byte keeps values from 0x80 up from becoming negative indexes.
    for (unsigned char byte : cp437(k.text)) got += table[byte];
    EXPECT_EQ(got, k.want) << k.codeset << " " << k.text;
  }
}

TEST(GlyphTable, EveryStandInIsOnePrintableAsciiCharacter) {
  for (int b = 0; b < 256; ++b) {
    char c = ascii_stand_in(static_cast<unsigned char>(b));
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << b;
  }
}

TEST(GlyphTable, Utf8CodesetNames) {
  for (const char* name : {"UTF-8", "utf8", "utf-8"}) EXPECT_TRUE(utf8_codeset(name)) << name;
  for (const char* name : {"ISO-8859-1", "ANSI_X3.4-1968", "", "UTF-16"}) EXPECT_FALSE(utf8_codeset(name)) << name;
  EXPECT_FALSE(utf8_codeset(nullptr));
}

}  // namespace

namespace {

TEST(GlyphTable, TypedBytesAreTheTableTurnedRound) {
  std::array<uint8_t, 256> typed = typed_bytes(glyph_table("ISO-8859-1"));
  // The index is the Latin-1 byte, the value the CP437 byte.
  EXPECT_EQ(typed[0xE4], 0x84);  // ä
  EXPECT_EQ(typed[0xA7], 0x15);  // §
  EXPECT_EQ(typed[0xBE], 0);     // ¾: not in CP437
  EXPECT_EQ(typed['a'], 0);      // ASCII is read as it is
}

}  // namespace
