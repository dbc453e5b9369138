/*
 * Reads CSV text into records and quotes single fields for writing, with the separator given by
 * the caller, guessed from the text or named in an argument. read_csv walks the text once with one
 * index and a line count that move together, so records and errors carry the line they start on or
 * occur at. Reader and writer share the rule that a doubled quote stands for one.
 */
#include "cli/csv.h"

#include <iterator>

namespace {

bool line_break(char c) { return c == '\r' || c == '\n'; }

// Past a line break at i: CR LF counts once.
size_t after_break(std::string_view text, size_t i) {
  return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
}

}  // namespace

std::optional<std::vector<CsvRecord>> read_csv(std::string_view text, CsvError& error, char separator) {
  std::vector<CsvRecord> records;
  size_t i = 0;
  int line = 1;
  while (i < text.size()) {
    CsvRecord record{line, {}};
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        // Kept because line moves on inside the field, and an unclosed quote is noticed only at
        // the end of the text.
        int opened = line;
        for (++i;; ++i) {
          if (i >= text.size()) {
            error = {opened, "the quote that opens a field here is never closed"};
            return std::nullopt;
          }
          if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          if (line_break(text[i])) {
            size_t next = after_break(text, i);
            field.append(text.substr(i, next - i));
            // The loop's own ++i then lands on next: for CR LF at 5, next is 7 and i becomes 6.
            i = next - 1;
            ++line;
            continue;
          }
          field += text[i];
        }
        if (i < text.size() && text[i] != separator && !line_break(text[i])) {
          error = {line, "text after the closing quote of a field"};
          return std::nullopt;
        }
      } else {
        // A quote later in an unquoted field is ordinary text: a"b stays as it is.
        size_t end = i;
        while (end < text.size() && text[end] != separator && !line_break(text[end])) ++end;
        field.assign(text.substr(i, end - i));
        i = end;
      }
      record.fields.push_back(std::move(field));
      // The loop runs again even at the end of the text, so "a," gives two fields, the second
      // empty.
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      break;
    }
    records.push_back(std::move(record));
    // A final line break starts no further record, but an empty line between others gives one with
    // a single empty field.
    if (i < text.size()) {
      i = after_break(text, i);
      ++line;
    }
  }
  return records;
}

char guess_separator(std::string_view text, bool decimal_comma) {
  constexpr char kCandidates[] = {',', ';', '\t'};
  int counts[std::size(kCandidates)] = {};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;  // a doubled quote leaves and enters again
    if (quoted) continue;
    if (line_break(c)) break;
    for (size_t k = 0; k < std::size(kCandidates); ++k) counts[k] += c == kCandidates[k];
  }
  if (decimal_comma) counts[0] = -1;
  size_t best = decimal_comma ? 1 : 0;
  // Strictly more is needed, so a tie keeps the earlier candidate: "a;b;c,d" counts 1, 2, 0 and
  // gives the semicolon.
  for (size_t k = 1; k < std::size(kCandidates); ++k)
    if (counts[k] > counts[best]) best = k;
  return kCandidates[best];
}

std::optional<char> separator_argument(std::string_view text) {
  if (text == "tab" || text == "\\t") return '\t';
  if (text.size() != 1 || text[0] == '"' || line_break(text[0])) return std::nullopt;
  return text[0];
}

std::string csv_field(std::string_view text, char separator) {
  const char special[] = {separator, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, std::size(special))) == std::string_view::npos)
    return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}
