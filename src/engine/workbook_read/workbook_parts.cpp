/*
 * Turns one archive member into a parsed XML tree, and derives from a number format's text how
 * many decimals it shows. Failure or absence comes back in the result: false with a reason, or -1.
 */
#include "engine/workbook_read/workbook_parts.h"

#include "platform/number_text.h"

bool parse_part(const ZipMembers& members, const std::string& name, pugi::xml_document& doc, std::string& error) {
  auto bytes = members.read(name, kMaxWorkbookPart, error);
  if (!bytes) return false;
  // No entity of a document type is expanded: pugixml knows none but XML's own.
  pugi::xml_parse_result parsed = doc.load_buffer(bytes->data(), bytes->size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = name + ": broken XML at byte " + decimal_text(static_cast<double>(parsed.offset)) + ": " + parsed.description();
    return false;
  }
  return true;
}

// The first digit placeholder or the point lifts -1 to 0, and each placeholder after the point
// adds one. "0.00E+00" stops at the E, so the exponent's digits don't count and the result is 2.
int format_decimals(std::string_view format) {
  int decimals = -1;
  bool after_point = false;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == ';') break;  // the first section is the one for positive numbers
    if (c == '"') {
      size_t end = format.find('"', i + 1);
      if (end == std::string_view::npos) break;
      i = end;
      continue;
    }
    // The character after each of these is a literal, a spacing or a fill, so a "0" there is no
    // digit.
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    if (c == '[') {
      size_t end = format.find(']', i);
      if (end == std::string_view::npos) break;
      i = end;
      continue;
    }
    if (c == 'E' || c == 'e') break;
    if (c == '.') {
      if (decimals < 0) decimals = 0;
      after_point = true;
      continue;
    }
    if (c == '0' || c == '#' || c == '?') {
      if (decimals < 0) decimals = 0;
      if (after_point) ++decimals;
      continue;
    }
    if (after_point) after_point = false;
  }
  return decimals;
}
