/*
 * Splits CSV text into records one byte at a time, and has helpers that choose a separator and
 * quote a field for writing. The text may be cut anywhere, even between CR and LF or inside a
 * doubled quote, because the reader keeps its state, field and record between calls of feed.
 * finish must follow the last piece, or a last record without a line break is never handed over.
 * An error, or a callback that returns false, stops the reader for good.
 */
#include "cli/csv.h"

#include <iterator>

#include "cli/arguments.h"

namespace {

bool line_break(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool CsvReader::fail(int line, std::string message) {
  error_ = CsvError{line, std::move(message)};
  stopped_ = true;
  return false;
}

// Separators and quotes count as well as field bytes; the line break that ends a record does not.
// end_record sets the count back to 0.
bool CsvReader::count() {
  if (++record_bytes_ > limits_.record_bytes)
    return fail(record_.line, "a line longer than " + number_text(static_cast<long>(limits_.record_bytes)) +
                                  " bytes: no row of a sheet needs so many");
  return true;
}

bool CsvReader::add(char c) {
  field_ += c;
  if (!count()) return false;
  if (field_.size() > limits_.field_bytes)
    return fail(record_.line, "field " + number_text(static_cast<long>(record_.fields.size()) + 1) +
                                  ": longer than any cell can be (more than " +
                                  number_text(static_cast<long>(limits_.field_bytes)) + " bytes)");
  return true;
}

void CsvReader::end_field() {
  record_.fields.push_back(std::move(field_));
  field_.clear();
}

bool CsvReader::end_record() {
  end_field();
  in_record_ = false;
  record_bytes_ = 0;
  // Moved out and reset before the callback runs, so the reader holds nothing of the finished
  // record. A refusal by the callback stops the reading but sets no error.
  CsvRecord done = std::move(record_);
  record_ = {};
  if (!take_(std::move(done))) stopped_ = true;
  return !stopped_;
}

// One byte of the text. A record begins with its first byte, even a line
// break: an empty line is a record of one empty field.
bool CsvReader::step(char c) {
  // After a CR the byte may be the LF of the same break, which must not begin a record. Any other
  // byte comes through step again and begins one then.
  if (!in_record_ && state_ != State::after_cr) {
    in_record_ = true;
    record_.line = line_;
  }
  switch (state_) {
    case State::after_cr:
      state_ = State::field_start;
      if (c == '\n') return true;
      return step(c);
    case State::field_start:
      if (c == '"') {
        state_ = State::quoted;
        opened_ = line_;
        return count();
      }
      // A quote opens a quoted field only as its first byte: ab"c is taken as it stands.
      state_ = State::unquoted;
      [[fallthrough]];
    case State::unquoted:
      if (c == separator_) {
        end_field();
        state_ = State::field_start;
        return count();
      }
      if (line_break(c)) {
        state_ = c == '\r' ? State::after_cr : State::field_start;
        ++line_;
        return end_record();
      }
      return add(c);
    case State::quoted_after_cr:
      // The CR has already counted the line, so its LF joins the field without counting another.
      state_ = State::quoted;
      if (c == '\n') return add(c);
      return step(c);
    case State::quoted:
      if (c == '"') {
        state_ = State::quote_in_quoted;
        return count();
      }
      if (line_break(c)) {
        ++line_;
        if (c == '\r') state_ = State::quoted_after_cr;
      }
      return add(c);
    case State::quote_in_quoted:
      if (c == '"') {
        state_ = State::quoted;
        return add(c);
      }
      if (c == separator_ || line_break(c)) {
        state_ = State::unquoted;
        return step(c);
      }
      return fail(line_, "text after the closing quote of a field");
  }
  return true;
}

bool CsvReader::feed(std::string_view bytes) {
  for (char c : bytes)
    if (stopped_ || !step(c)) return false;
  return !stopped_;
}

bool CsvReader::finish() {
  if (stopped_) return false;
  if (state_ == State::quoted || state_ == State::quoted_after_cr)
    return fail(opened_, "the quote that opens a field here is never closed");
  // "a,b" with a line break leaves no record open; "a," leaves one, which ends as "a" and an empty
  // field.
  if (!in_record_) return true;
  return end_record();
}

std::optional<std::vector<CsvRecord>> read_csv(std::string_view text, CsvError& error, char separator) {
  std::vector<CsvRecord> records;
  CsvReader reader(separator, {}, [&](CsvRecord&& r) {
    records.push_back(std::move(r));
    return true;
  });
  if (!reader.feed(text) || !reader.finish()) {
    // The callback returns true each time, so a false here comes from fail and the error is set.
    error = *reader.error();
    return std::nullopt;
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
  // A tie keeps the earlier candidate: a;b,c counts one each and gives the comma.
  for (size_t k = 1; k < std::size(kCandidates); ++k)
    if (counts[k] > counts[best]) best = k;
  return kCandidates[best];
}

std::optional<char> separator_argument(std::string_view text) {
  if (text == "tab" || text == "\\t") return '\t';
  // One byte, so a character of several UTF-8 bytes is refused.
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
