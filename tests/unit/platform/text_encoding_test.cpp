#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include "platform/stand_ins.h"

namespace {

// "Größe: 3 Äpfel für 5 €" as each encoding writes it; code page 437 has no €.
constexpr std::string_view kUtf8 = "Gr\xC3\xB6\xC3\x9F" "e: 3 \xC3\x84pfel f\xC3\xBCr 5 \xE2\x82\xAC";
constexpr std::string_view kWindows = "Gr\xF6\xDF" "e: 3 \xC4pfel f\xFCr 5 \x80";
constexpr std::string_view kDos = "Gr\x94\xE1" "e: 3 \x8Epfel f\x81r 5 EUR";

TEST(TextEncoding, EachEncodingReadsItsGermanText) {
  EXPECT_EQ(utf8_from(kUtf8, TextEncoding::utf8), kUtf8);
  EXPECT_EQ(utf8_from(kWindows, TextEncoding::windows_1252), kUtf8);
  EXPECT_EQ(utf8_from(kDos, TextEncoding::cp437), "Gr\xC3\xB6\xC3\x9F" "e: 3 \xC3\x84pfel f\xC3\xBCr 5 EUR");
  // Latin-1 has no euro sign: 0x80 is a control character there.
  EXPECT_EQ(utf8_from("f\xFC\x80", TextEncoding::latin_1), "f\xC3\xBC\xC2\x80");
  // Control bytes stay controls, not the screen's glyphs.
  EXPECT_EQ(utf8_from("a\tb", TextEncoding::cp437), "a\tb");
}

TEST(TextEncoding, TheLettersTellWindowsFromDos) {
  EXPECT_EQ(likelier_single_byte_encoding(kWindows), TextEncoding::windows_1252);
  EXPECT_EQ(likelier_single_byte_encoding(kDos), TextEncoding::cp437);
  EXPECT_EQ(likelier_single_byte_encoding("Stra\xE1" "e"), TextEncoding::cp437);  // ß rather than á
  EXPECT_EQ(likelier_single_byte_encoding("ab\x80" "cd"), TextEncoding::windows_1252);  // €
  EXPECT_EQ(likelier_single_byte_encoding("\xB0\xB1"), TextEncoding::windows_1252);  // neither: Windows
}

TEST(TextEncoding, InvalidUtf8IsFoundAtItsFirstByte) {
  struct Case {
    std::string_view bytes;
    std::optional<size_t> first;
  } cases[] = {
      {kUtf8, std::nullopt},
      {"", std::nullopt},
      {"ab\x80" "cd", 2},              // a stray continuation byte
      {"ef\xE4gh", 2},                 // Windows' ä: a lead byte without its continuation
      {"\xC3", 0},                     // cut at the end
      {"x\xC0\xAF", 1},                // an overlong "/"
      {"\xED\xA0\x80", 0},             // a surrogate
      {"\xF4\x90\x80\x80", 0},         // past U+10FFFF
      {"\xF0\x9F\x98\x80!", std::nullopt},  // four bytes, valid
  };
  for (const Case& c : cases) EXPECT_EQ(first_non_utf8(c.bytes), c.first) << c.bytes;
  EXPECT_EQ(utf8_characters("b\x80" "c"), std::u32string(U"b\uFFFDc"));
  EXPECT_EQ(utf8_with_cp437_bytes("K\x9A" "CHE.CAL: \xE2\x89\x88"), "K\xC3\x9C" "CHE.CAL: \xE2\x89\x88");
}

// What a worksheet cannot hold gets the same stand-in whichever way it came
// in, and every change is said in valid UTF-8.
TEST(StandIns, OneTableAndValidUtf8Changes) {
  EXPECT_EQ(stand_in(U'€'), "EUR");
  EXPECT_EQ(stand_in(U'ł'), "l");
  EXPECT_EQ(stand_in(U'“'), "'");
  EXPECT_EQ(stand_in(U'日'), "?");
  EXPECT_EQ(stand_in(U'ä'), "");  // stored as it is
  StoredText stored = with_stand_ins("b\x80" "c\xE2\x82\xAC");
  EXPECT_EQ(stored.bytes, "b?cEUR");
  ASSERT_EQ(stored.changes.size(), 2u);
  EXPECT_EQ(stored.changes[0], "a byte that is no UTF-8 (U+FFFD) stored as \"?\"");
  EXPECT_EQ(stored.changes[1], "\xE2\x82\xAC (U+20AC) stored as \"EUR\"");
  for (const std::string& change : stored.changes) EXPECT_FALSE(first_non_utf8(change)) << change;
}

}  // namespace
