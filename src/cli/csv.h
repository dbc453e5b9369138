#pragma once
// Comma-separated values as RFC 4180 has them: records end in CR LF (a lone
// LF or CR is taken as well), fields are separated by commas, and a field in
// double quotes may hold commas, line breaks and quotes written twice. The
// separator may be another character: ";" where "," is the decimal comma,
// a tab for TSV.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
  int line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;
};

struct CsvError {
  int line = 0;
  std::string message;
};

// Nothing, with the error, for a quote that is never closed or text after a
// closing quote. A line break at the end of the text ends the last record
// and starts none.
std::optional<std::vector<CsvRecord>> read_csv(std::string_view text, CsvError& error, char separator = ',');

// The separator the first record uses most, outside quotes: ",", ";" or a
// tab; "," when none of them. Where the comma is the decimal point, ";" or
// a tab, ";" when neither.
char guess_separator(std::string_view text, bool decimal_comma = false);

// The separator of --delimiter: one character, or "tab" (also "\\t").
std::optional<char> separator_argument(std::string_view text);
inline constexpr std::string_view kSeparatorArgumentError = "--delimiter takes one character, or 'tab'";

// The field as a record holds it: in quotes, its quotes doubled, when it
// has the separator, a quote or a line break.
std::string csv_field(std::string_view text, char separator = ',');
