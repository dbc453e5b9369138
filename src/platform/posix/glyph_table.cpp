#include "platform/posix/glyph_table.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <string_view>

#include "platform/cp437.h"

namespace {

// 0x00-0x1F, 0x7F-0xFF as they look; 0x20-0x7E are ASCII already.
constexpr std::string_view kLow = " OO*****o0o??**o><|!PS_|^v><L-^v";
// Indexed by byte - 0x7F, so order and length matter: 129 characters. 0x84 (ä) reads index 5, an
// "a".
constexpr std::string_view kHigh =
    "^"                                  // 0x7F house
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"   // 0x80-0x9F
    "aiounNao?--24!<>"                   // 0xA0-0xAF
    "###|++++++|+++++"                   // 0xB0-0xBF
    "++++-++++++++-++"                   // 0xC0-0xCF
    "+++++++++++#####"                   // 0xD0-0xDF
    "asGpSsutPTOd8pen=+><||/~o..vn2# ";  // 0xE0-0xFF, ß as s

// Ignores ASCII case and hyphens, so "UTF8" matches "utf-8". Both names must run out together:
// "iso-8859-1" does not match "iso-8859-15".
bool same_letters(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  size_t i = 0, j = 0;
  for (;; ++i, ++j) {
    while (i < a.size() && a[i] == '-') ++i;
    while (j < b.size() && b[j] == '-') ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (fold(a[i]) != fold(b[j])) return false;
  }
}

}  // namespace

char ascii_stand_in(unsigned char byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return static_cast<char>(byte);
  return kHigh[byte - 0x7F];
}

bool utf8_codeset(const char* codeset) { return codeset != nullptr && same_letters(codeset, "utf-8"); }

bool latin_1_codeset(const char* codeset) {
  return codeset != nullptr && (same_letters(codeset, "iso-8859-1") || same_letters(codeset, "iso-8859-15"));
}

GlyphTable glyph_table(const char* codeset) {
  GlyphTable table;
  for (int b = 0; b < 256; ++b) table[b] = std::string(1, ascii_stand_in(static_cast<unsigned char>(b)));
  iconv_t convert = codeset != nullptr ? iconv_open(codeset, "UTF-8") : reinterpret_cast<iconv_t>(-1);
  if (convert == reinterpret_cast<iconv_t>(-1)) return table;
  for (int b = 0; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    std::string utf8;
    append_utf8(utf8, cp437_to_unicode(static_cast<uint8_t>(b)));
    char out[8];
    char* in_ptr = utf8.data();
    size_t in_left = utf8.size();
    char* out_ptr = out;
    size_t out_left = sizeof out;
    // Null buffers return the converter to its initial state, so a glyph that failed halfway
    // cannot affect the next.
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    // Only a glyph that converts whole and takes one cell counts: a
    // multi-byte set may show it twice as wide.
    if (iconv(convert, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
        out_ptr - out == 1)
      table[b] = std::string(out, 1);
  }
  iconv_close(convert);
  return table;
}

std::array<uint8_t, 256> typed_bytes(const GlyphTable& table) {
  std::array<uint8_t, 256> bytes{};
  for (int b = 0; b < 256; ++b) {
    const std::string& glyph = table[b];
    if (glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) >= 0x80)
      bytes[static_cast<unsigned char>(glyph[0])] = static_cast<uint8_t>(b);
  }
  return bytes;
}

std::string locale_codeset() {
  locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "ANSI_X3.4-1968";  // an unknown locale is the C locale
  // Copied before freelocale, because the returned string may belong to the locale object.
  std::string codeset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return codeset;
}
