#pragma once
// Comma-separated values as RFC 4180 has them: records end in CR LF (a lone
// LF or CR is taken as well), fields are separated by commas, and a field in
// double quotes may hold commas, line breaks and quotes written twice. The
// separator may be another character: ";" where "," is the decimal comma,
// a tab for TSV. Bytes are never converted: the separators, quotes and line
// breaks are ASCII in every encoding the import reads.
#include <cstddef>
#include <functional>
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

// Reads records from text that arrives in pieces, so that no more than one
// record is ever held: a field or a record longer than its limit is an error
// as soon as it is seen, however long the input goes on.
class CsvReader {
 public:
  struct Limits {
    size_t field_bytes = SIZE_MAX;
    size_t record_bytes = SIZE_MAX;
  };
  // Takes each complete record; returning false stops the reading.
  using Take = std::function<bool(CsvRecord&&)>;

  CsvReader(char separator, Limits limits, Take take)
      : separator_(separator), limits_(limits), take_(std::move(take)) {}

  // False once the reading has stopped: after an error (then error() tells
  // it) or when take returned false.
  bool feed(std::string_view bytes);
  // The end of the text: the last record, or the error of a quote that is
  // never closed. A line break at the end ends the last record and starts
  // none.
  bool finish();
  const std::optional<CsvError>& error() const { return error_; }

 private:
  enum class State { field_start, unquoted, quoted, quoted_after_cr, quote_in_quoted, after_cr };

  bool step(char c);
  bool count();
  bool add(char c);
  void end_field();
  bool end_record();
  bool fail(int line, std::string message);

  char separator_;
  Limits limits_;
  Take take_;
  State state_ = State::field_start;
  bool in_record_ = false;
  bool stopped_ = false;
  int line_ = 1;
  int opened_ = 0;  // the line of the quote that opened the field
  size_t record_bytes_ = 0;
  std::string field_;
  CsvRecord record_;
  std::optional<CsvError> error_;
};

// The whole text's records. Nothing, with the error, for a quote that is
// never closed or text after a closing quote.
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
