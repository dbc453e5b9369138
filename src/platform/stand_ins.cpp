#include "platform/stand_ins.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/text_encoding.h"

namespace {

struct StandIn {
  char32_t character;
  std::string_view replacement;  // UTF-8, characters code page 437 has
};

// Characters a spreadsheet from elsewhere often holds; the letters are those
// of European languages that code page 437 lacks.
constexpr StandIn kStandIns[] = {
    {U'"', "'"},     {U'€', "EUR"},  {U'„', "'"},   {U'“', "'"},   {U'”', "'"},  {U'‚', "'"},  {U'‘', "'"},
    {U'’', "'"},     {U'‹', "<"},    {U'›', ">"},   {U'–', "-"},   {U'—', "-"},  {U'‐', "-"},  {U'…', "..."},
    {U'•', "*"},     {U'‰', "o/oo"}, {U'©', "(c)"}, {U'®', "(R)"}, {U'™', "TM"}, {U'×', "x"},  {U'\t', " "},
    {U'À', "A"},     {U'Á', "A"},    {U'Â', "A"},   {U'Ã', "A"},   {U'ã', "a"},  {U'È', "E"},  {U'Ê', "E"},
    {U'Ë', "E"},     {U'Ì', "I"},    {U'Í', "I"},   {U'Î', "I"},   {U'Ï', "I"},  {U'Ò', "O"},  {U'Ó', "O"},
    {U'Ô', "O"},     {U'Õ', "O"},    {U'õ', "o"},   {U'Ø', "O"},   {U'ø', "o"},  {U'Ù', "U"},  {U'Ú', "U"},
    {U'Û', "U"},     {U'Ý', "Y"},    {U'ý', "y"},   {U'Ÿ', "Y"},   {U'Š', "S"},  {U'š', "s"},  {U'Ž', "Z"},
    {U'ž', "z"},     {U'Č', "C"},    {U'č', "c"},   {U'Ć', "C"},   {U'ć', "c"},  {U'Ł', "L"},  {U'ł', "l"},
    {U'Ő', "Ö"},     {U'ő', "ö"},    {U'Ű', "Ü"},   {U'ű', "ü"},   {U'Œ', "OE"}, {U'œ', "oe"}, {U'\u00A0', " "},
    {U'\u202F', " "},
};

// The byte a worksheet stores for the character, when it stores it as it
// is: a control character is none (its byte would show a glyph), nor is the
// double quote the file format cannot hold. Of the glyphs of the control
// range only the pilcrow and the section sign are text, as keyboards type
// them.
std::optional<uint8_t> stored_byte(char32_t ch) {
  std::optional<uint8_t> byte = unicode_to_cp437(ch);
  if (!byte || *byte == 0x7F || *byte == '"') return std::nullopt;
  if (*byte < 0x20 && (ch < 0x20 || (*byte != 0x14 && *byte != 0x15))) return std::nullopt;
  return byte;
}

// "U+20AC".
std::string code_point_name(char32_t ch) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
  return text;
}

bool control(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

}  // namespace

std::string stand_in(char32_t ch) {
  if (stored_byte(ch)) return "";
  auto known = std::find_if(std::begin(kStandIns), std::end(kStandIns),
                            [&](const StandIn& s) { return s.character == ch; });
  return cp437(known != std::end(kStandIns) ? known->replacement : "?");
}

StoredText with_stand_ins(std::string_view utf8) {
  StoredText stored;
  for (char32_t ch : utf8_characters(utf8)) {
    if (auto byte = stored_byte(ch)) {
      stored.bytes += static_cast<char>(*byte);
      continue;
    }
    std::string replacement = stand_in(ch);
    stored.bytes += replacement;
    std::string shown;
    if (control(ch)) {
      shown = "a control character";
    } else if (ch == kReplacementCharacter) {
      shown = "a byte that is no UTF-8";
    } else {
      append_utf8(shown, ch);
    }
    stored.changes.push_back(shown + " (" + code_point_name(ch) + ") stored as \"" + cp437_to_utf8(replacement) +
                             "\"");
  }
  return stored;
}
