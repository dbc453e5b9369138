/*
 * Turns bytes of a given or guessed encoding into Unicode characters and valid UTF-8. One helper
 * maps a single byte, another strictly decodes one UTF-8 sequence and reports its length; the
 * public functions loop over these. Bytes that fit no UTF-8 character do not stop a conversion:
 * they become U+FFFD or are read as code page 437.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"

namespace {

// Windows-1252's 0x80-0x9F; the five bytes it leaves free stay controls.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t character_of(uint8_t byte, TextEncoding encoding) {
  if (byte < 0x80) return byte;
  switch (encoding) {
    // From 0xA0 on Windows-1252 equals Latin-1, so the byte is its own code point; below that the
    // table answers: 0x80 gives entry 0, the euro sign.
    case TextEncoding::windows_1252: return byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
    case TextEncoding::cp437: return cp437_to_unicode(byte);
    case TextEncoding::latin_1:
    case TextEncoding::utf8: break;
  }
  return byte;
}

// How much a character speaks for the encoding that reads it: German's own
// letters most, then those of its neighbours and the euro sign; box lines,
// Greek letters and punctuation nothing.
int letter_weight(char32_t ch) {
  constexpr std::u32string_view kGerman = U"äöüÄÖÜß";
  constexpr std::u32string_view kNeighbours = U"éèêëàâáíìîïóòôúùûçñåÉÀÇÑ€";
  if (kGerman.find(ch) != std::u32string_view::npos) return 2;
  return kNeighbours.find(ch) != std::u32string_view::npos ? 1 : 0;
}

// The length of the valid UTF-8 character at i, 0 when none starts there.
size_t utf8_length_at(std::string_view bytes, size_t i, char32_t& ch) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  uint8_t lead = b(i);
  if (lead < 0x80) {
    ch = lead;
    return 1;
  }
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only code points past
  // 0x10FFFF, so they count as no lead at all.
  size_t extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
  // Must come before the loop, which reads bytes up to i + extra without a check.
  if (extra == 0 || i + extra >= bytes.size()) return 0;
  // Keeps the lead's payload bits: 5, 4 or 3 for 1, 2 or 3 further bytes. 0xC3 0xBC gives 3, then
  // 3 << 6 | 0x3C = 0xFC, ü.
  char32_t code = lead & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b(i + k) & 0x3F);
  }
  // The smallest code that needs each length: 0xE0 0x80 0x80 decodes to 0, below 0x800, and is
  // refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  ch = code;
  return extra + 1;
}

// Each valid UTF-8 character to valid, each byte that belongs to none to
// invalid, in order.
template <typename Valid, typename Invalid>
void for_each_character(std::string_view bytes, Valid valid, Invalid invalid) {
  char32_t ch;
  for (size_t i = 0; i < bytes.size();) {
    size_t n = utf8_length_at(bytes, i, ch);
    if (n == 0) {
      invalid(static_cast<uint8_t>(bytes[i]));
      // Only one byte is skipped, so a valid character right after a broken lead survives: 0xE2
      // 0x41 gives one invalid byte, then A.
      ++i;
    } else {
      valid(ch);
      i += n;
    }
  }
}

}  // namespace

std::string_view encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::utf8: return "UTF-8";
    case TextEncoding::windows_1252: return "Windows-1252";
    case TextEncoding::latin_1: return "Latin-1";
    case TextEncoding::cp437: return "code page 437";
  }
  return "";
}

std::optional<size_t> first_non_utf8(std::string_view bytes) {
  char32_t ch;
  for (size_t i = 0; i < bytes.size();) {
    size_t n = utf8_length_at(bytes, i, ch);
    if (n == 0) return i;
    i += n;
  }
  return std::nullopt;
}

std::u32string utf8_characters(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for_each_character(bytes, [&](char32_t ch) { out += ch; }, [&](uint8_t) { out += kReplacementCharacter; });
  return out;
}

std::string utf8_from(std::string_view bytes, TextEncoding encoding) {
  std::string out;
  if (encoding == TextEncoding::utf8) {
    for (char32_t ch : utf8_characters(bytes)) append_utf8(out, ch);
    return out;
  }
  // A starting size only: box lines and the euro sign take three bytes, and the string then grows.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) append_utf8(out, character_of(static_cast<uint8_t>(c), encoding));
  return out;
}

std::string utf8_with_cp437_bytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for_each_character(bytes, [&](char32_t ch) { append_utf8(out, ch); },
                     [&](uint8_t byte) { append_utf8(out, character_of(byte, TextEncoding::cp437)); });
  return out;
}

TextEncoding likelier_single_byte_encoding(std::string_view bytes) {
  int windows = 0;
  int dos = 0;
  for (char c : bytes) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) continue;
    // 0x84 adds 0 here (a low quotation mark) and 2 below (ä); 0xE1 adds 1 here (á) and 2 below
    // (ß).
    windows += letter_weight(character_of(byte, TextEncoding::windows_1252));
    dos += letter_weight(character_of(byte, TextEncoding::cp437));
  }
  return dos > windows ? TextEncoding::cp437 : TextEncoding::windows_1252;
}
