/*
 * Translates text between code page 437 bytes, Unicode characters and UTF-8. Two constant tables
 * give the character of a byte; the way back searches a sorted table made from them on first use,
 * with a few look-alikes added. Whole strings are handled one character at a time, so a character
 * without a counterpart drops out alone and the rest of the text survives. Upper-casing works on
 * the bytes directly and needs neither table.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Indexed by the byte itself. Entry 0 is the blank, so byte 0 does not survive a round trip: it
// comes back as 0x20.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte - 0x80: byte 0x84 is entry 4, 0x00E4 (ä).
constexpr std::array<char32_t, 128> kHighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Characters that look the same as a CP437 glyph and arrive from keyboards
// or editors in their other Unicode form.
constexpr std::array<std::pair<char32_t, uint8_t>, 4> kAliases = {{
    {0x03B2, 0xE1},  // Greek beta for sharp s
    {0x2126, 0xEA},  // ohm sign for omega
    {0x2211, 0xE4},  // n-ary summation for sigma
    {0x220A, 0xEE},  // small element-of for epsilon
}};

struct ReverseEntry {
  char32_t ch;
  uint8_t byte;
};

// Sorted once for a binary search; built from the forward tables so that the
// two directions can never disagree.
const std::array<ReverseEntry, 160 + kAliases.size()>& reverse_table() {
  // A local static is initialised once, on the first call, even when several threads arrive
  // together.
  static const auto table = [] {
    std::array<ReverseEntry, 160 + kAliases.size()> t{};
    size_t n = 0;
    // Starts at 1 because the blank belongs to byte 0x20. That leaves 31 low glyphs, the house and
    // 128 high ones, exactly the 160 in the array size; one more entry would run past its end.
    for (int b = 1; b < 32; ++b) t[n++] = {kLowGlyphs[b], static_cast<uint8_t>(b)};
    t[n++] = {0x2302, 0x7F};
    for (int b = 0; b < 128; ++b) t[n++] = {kHighGlyphs[b], static_cast<uint8_t>(0x80 + b)};
    for (auto [ch, byte] : kAliases) t[n++] = {ch, byte};
    std::sort(t.begin(), t.begin() + n, [](auto a, auto b) { return a.ch < b.ch; });
    return t;
  }();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t byte) {
  if (byte < 32) return kLowGlyphs[byte];
  if (byte == 0x7F) return 0x2302;
  if (byte < 0x80) return byte;
  return kHighGlyphs[byte - 0x80];
}

std::optional<uint8_t> unicode_to_cp437(char32_t ch) {
  // Control characters count as ASCII here, so both U+000A and its glyph U+25D9 give byte 0x0A.
  // U+007F goes on to the search and finds nothing, since byte 0x7F is listed under the house,
  // U+2302.
  if (ch < 0x80 && ch != 0x7F) return static_cast<uint8_t>(ch);
  const auto& table = reverse_table();
  auto end = table.begin() + 160 + kAliases.size();
  auto it = std::lower_bound(table.begin(), end, ch,
                             [](const ReverseEntry& e, char32_t c) { return e.ch < c; });
  // The search stops at the first entry not below ch, which may be a neighbour, hence the test for
  // equality.
  if (it != end && it->ch == ch) return it->byte;
  return std::nullopt;
}

std::u32string utf8_to_unicode(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    auto lead = static_cast<uint8_t>(utf8[i]);
    size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && lead < 0xC0) {  // stray continuation byte
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes. For ä, C3 A4, the lead leaves 3, and 3 << 6 | 0x24 is 0xE4.
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    size_t k = 1;
    for (; k <= extra && i + k < utf8.size(); ++k)
      ch = (ch << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    // k now counts the bytes used, lead included; it exceeds extra only when the sequence was
    // complete.
    i += k;
    if (k <= extra) break;  // truncated sequence at the end
    out += ch;
  }
  return out;
}

std::string cp437(std::string_view utf8) {
  // Most texts are plain ASCII, which is its own code page 437 but for DEL.
  auto plain = [](char c) { return static_cast<unsigned char>(c) < 0x7F; };
  // The shortcut also keeps the text unchanged byte for byte; a DEL sends it the long way, where
  // it is dropped.
  if (std::all_of(utf8.begin(), utf8.end(), plain)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (char32_t ch : utf8_to_unicode(utf8))
    if (auto b = unicode_to_cp437(ch)) out.push_back(static_cast<char>(*b));
  return out;
}

bool is_utf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    // 0 marks a byte that cannot start a character: a continuation byte, or 0xF8 and above.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

std::vector<std::string> cp437_lines(std::vector<std::string> lines) {
  bool beyond_ascii = false;
  for (const std::string& line : lines) {
    // One line that is not UTF-8 decides for the whole file, as a file has one encoding. Nothing
    // has been converted yet at this point, so the lines go back untouched.
    if (!is_utf8(line)) return lines;
    beyond_ascii = beyond_ascii || std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
  }
  if (beyond_ascii)
    for (std::string& line : lines) line = cp437(line);
  return lines;
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    // For example 0x2502 becomes E2 94 82: the top 4 bits, then twice 6 bits.
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

// Every byte comes out as its glyph, control codes too: 0x0A becomes U+25D9 and not a line break,
// so a text has to be split into lines before it is converted.
std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
  return out;
}

// Lower-case letters without a capital in code page 437, such as à (0x85), stay as they are.
// Length and position never change, so upper-cased names can be compared byte by byte.
uint8_t cp437_upper(uint8_t byte) {
  if (byte >= 'a' && byte <= 'z') return byte - 32;
  switch (byte) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x86: return 0x8F;  // å
    case 0x87: return 0x80;  // ç
    case 0x91: return 0x92;  // æ
    case 0xA4: return 0xA5;  // ñ
    default: return byte;
  }
}

std::string cp437_upper(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(cp437_upper(static_cast<uint8_t>(c)));
  return out;
}
