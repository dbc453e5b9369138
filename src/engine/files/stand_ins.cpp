#include "engine/files/stand_ins.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace {

struct StandIn {
  std::string_view character;  // UTF-8
  std::string_view replacement;
};

// Characters a spreadsheet from elsewhere often holds; the letters are those
// of European languages that code page 437 lacks.
constexpr StandIn kStandIns[] = {
    {"\"", "'"},    {"€", "EUR"},   {"„", "'"},    {"“", "'"},    {"”", "'"},   {"‚", "'"},   {"‘", "'"},
    {"’", "'"},     {"‹", "<"},     {"›", ">"},    {"–", "-"},    {"—", "-"},   {"‐", "-"},   {"…", "..."},
    {"•", "*"},     {"‰", "o/oo"},  {"©", "(c)"},  {"®", "(R)"},  {"™", "TM"},  {"×", "x"},   {"\t", " "},
    {"À", "A"},     {"Á", "A"},     {"Â", "A"},    {"Ã", "A"},    {"ã", "a"},   {"È", "E"},   {"Ê", "E"},
    {"Ë", "E"},     {"Ì", "I"},     {"Í", "I"},    {"Î", "I"},    {"Ï", "I"},   {"Ò", "O"},   {"Ó", "O"},
    {"Ô", "O"},     {"Õ", "O"},     {"õ", "o"},    {"Ø", "O"},    {"ø", "o"},   {"Ù", "U"},   {"Ú", "U"},
    {"Û", "U"},     {"Ý", "Y"},     {"ý", "y"},    {"Ÿ", "Y"},    {"Š", "S"},   {"š", "s"},   {"Ž", "Z"},
    {"ž", "z"},     {"Č", "C"},     {"č", "c"},    {"Ć", "C"},    {"ć", "c"},   {"Ł", "L"},   {"ł", "l"},
    {"Ő", "Ö"},     {"ő", "ö"},     {"Ű", "Ü"},    {"ű", "ü"},    {"Œ", "OE"},  {"œ", "oe"},
};

// The bytes of the UTF-8 character at i.
std::string_view character_at(std::string_view text, size_t i) {
  size_t end = i + 1;
  while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(i, end - i);
}

// A character code page 437 stores as it is: it comes back unchanged. A
// control character is none (its byte would show a glyph), and a glyph
// whose byte ends a line of the worksheet file cannot stay either.
bool stored_as_it_is(std::string_view character, std::string& bytes) {
  bytes = cp437(character);
  if (bytes.size() != 1 || bytes[0] == '"' || bytes[0] == '\r' || bytes[0] == '\n') return false;
  auto first = static_cast<uint8_t>(character[0]);
  if (first < 0x20 || first == 0x7F) return false;
  return cp437_to_utf8(bytes) == character;
}

// "U+20AC" for the character's UTF-8 bytes.
std::string code_point_name(std::string_view character) {
  std::u32string decoded = utf8_to_unicode(character);
  char32_t ch = decoded.empty() ? 0 : decoded[0];
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

}  // namespace

StoredText with_stand_ins(std::string_view utf8) {
  StoredText stored;
  std::string bytes;
  for (size_t i = 0; i < utf8.size();) {
    std::string_view character = character_at(utf8, i);
    i += character.size();
    if (stored_as_it_is(character, bytes)) {
      stored.bytes += bytes;
      continue;
    }
    auto known = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                              [&](const StandIn& s) { return s.character == character; });
    std::string_view replacement = known != std::end(kStandIns) ? known->replacement : "?";
    stored.bytes += cp437(replacement);
    bool control = static_cast<uint8_t>(character[0]) < 0x20 || character[0] == 0x7F;
    stored.changes.push_back((control ? std::string("a control character") : std::string(character)) + " (" +
                             code_point_name(character) + ") stored as \"" + std::string(replacement) + "\"");
  }
  return stored;
}
