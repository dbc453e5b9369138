#include "engine/files/worksheet_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/number_text.h"

namespace {

const std::string_view kCrLf = "\r\n";
const std::string_view kDataMarkerLine = "\"Datenfelder\"";
const std::string_view kFormulaMarker = "Formelfelder";
const std::string_view kEndMarker = "Ende";

constexpr int kMaxDecimals = 17;
constexpr int kMinWidth = 3;
constexpr int kTotalWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;  // 77

void append_number(std::string& out, int n) {
  char digits[12];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, end);
}

void append_record(std::string& out, int row, int column, const std::string& text) {
  append_number(out, row);
  out += ',';
  append_number(out, column);
  out += ",\"";
  out += text;
  out += '"';
  out += kCrLf;
}

// A number field as the file's integers are read: a decimal number from the
// left, rounded to the nearest whole number. Nothing when it is beyond any
// sensible range, so that no conversion can overflow.
std::optional<int> whole_number(std::string_view text) {
  double value = std::nearbyint(read_number(text));
  if (!(value >= -1e6 && value <= 1e6)) return std::nullopt;
  return static_cast<int>(value);
}

// The lines of a file one after the other, without their CR LF or LF. They
// are never all held at once: a file of nothing but line ends costs nothing.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : bytes_(bytes) { take_line(); }

  bool at_end() const { return start_ >= bytes_.size(); }
  std::string_view current() const { return current_; }
  // 1 for the first line.
  int number() const { return number_; }
  void advance() {
    start_ = next_;
    ++number_;
    take_line();
  }
  // How many lines the whole file has.
  int count() const {
    auto breaks = std::count(bytes_.begin(), bytes_.end(), '\n');
    return static_cast<int>(breaks) + (!bytes_.empty() && bytes_.back() != '\n' ? 1 : 0);
  }

 private:
  void take_line() {
    if (at_end()) {
      current_ = {};
      return;
    }
    size_t end = bytes_.find('\n', start_);
    size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    size_t length = stop - start_;
    if (end != std::string_view::npos && length > 0 && bytes_[stop - 1] == '\r') --length;
    current_ = bytes_.substr(start_, length);
    next_ = end == std::string_view::npos ? bytes_.size() : end + 1;
  }

  std::string_view bytes_;
  size_t start_ = 0;
  size_t next_ = 0;
  int number_ = 1;
  std::string_view current_;
};

std::optional<ColumnLine> column_line(std::string_view line) {
  auto width = whole_number(line);
  if (!width) return std::nullopt;
  ColumnLine column{*width, 2};
  size_t comma = line.find(',');
  if (comma != std::string_view::npos) {
    auto decimals = whole_number(line.substr(comma + 1));
    if (!decimals) return std::nullopt;
    column.decimals = *decimals;
  }
  return column;
}

// The first column the sheet cannot have; column c stands on line c. The
// caller has already kept the count within 25.
std::optional<FileProblem> layout_problem(const std::vector<ColumnLine>& columns, int marker_line) {
  using K = FileProblem::Kind;
  if (columns.empty()) return FileProblem{marker_line, K::no_columns};
  int total = 0;
  for (size_t i = 0; i < columns.size(); ++i) {
    const ColumnLine& c = columns[i];
    int n = static_cast<int>(i) + 1;
    if (c.decimals < 0 || c.decimals > kMaxDecimals) return FileProblem{n, K::bad_decimals, 0, n};
    // Narrower than decimals + 3 is allowed: New and the width editor keep a
    // column's decimals, and every layout the program saves must load again.
    if (c.width < kMinWidth) return FileProblem{n, K::width_too_small, 0, n};
    total += c.width;
    if (total > kTotalWidth) return FileProblem{n, K::too_wide, 0, n};
  }
  return std::nullopt;
}

void report(ReadReport* r, FileProblem problem) {
  if (r) r->problems.push_back(problem);
}

// The cell parts as a stream of fields: a field in double quotes runs to the
// next quote, any other to the next comma or line end; a comma or a line end
// closes it. Blank lines and blanks before a field are skipped.
class FieldReader {
 public:
  FieldReader(Lines& lines, ReadReport* report) : lines_(lines), report_(report) {}

  // Nothing at the end of the file.
  std::optional<std::string> next() {
    skip_blanks();
    if (lines_.at_end()) return std::nullopt;
    field_line_ = lines_.number();
    std::string_view l = lines_.current();
    std::string field;
    if (l[pos_] == '"') {
      // A closing quote that is missing: the text ends with its line.
      size_t close = l.find('"', pos_ + 1);
      size_t end = close == std::string_view::npos ? l.size() : close;
      if (close == std::string_view::npos) report(report_, {field_line_, FileProblem::Kind::missing_quote});
      field = l.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end == l.size() ? end : end + 1;
    } else {
      size_t end = std::min(l.find(',', pos_), l.size());
      field = l.substr(pos_, end - pos_);
      pos_ = end;
    }
    // Whatever stands between a closing quote and the comma belongs to no field.
    size_t comma = l.find(',', pos_);
    if (report_) {
      std::string_view between = l.substr(pos_, comma == std::string_view::npos ? l.npos : comma - pos_);
      if (between.find_first_not_of(' ') != std::string_view::npos)
        report(report_, {field_line_, FileProblem::Kind::stray_text});
    }
    if (comma == std::string_view::npos) {
      next_line();
    } else {
      pos_ = comma + 1;
    }
    return field;
  }

  // The line of the field read last.
  int field_line() const { return field_line_; }
  // The line of the next field; nothing at the end of the file.
  std::optional<int> next_line_with_text() {
    skip_blanks();
    if (lines_.at_end()) return std::nullopt;
    return lines_.number();
  }
  int last_line() const { return std::max(1, lines_.count()); }

 private:
  void skip_blanks() {
    while (!lines_.at_end()) {
      std::string_view l = lines_.current();
      while (pos_ < l.size() && l[pos_] == ' ') ++pos_;
      if (pos_ < l.size()) break;
      next_line();
    }
  }
  void next_line() {
    lines_.advance();
    pos_ = 0;
  }

  Lines& lines_;
  size_t pos_ = 0;
  int field_line_ = 0;
  ReadReport* report_;
};

// One cell part up to its marker field or the end of the file. Records that
// cannot belong to the sheet are read and dropped; so is an empty formula
// entry, which is neither a tag nor a formula.
// Tells whether the part ended at its marker; lines of the records kept go
// to record_lines.
std::vector<CellRecord> read_records(FieldReader& fields, std::string_view marker, int columns, bool formulas,
                                     ReadReport* r, std::vector<int>* record_lines, bool& marker_found) {
  using K = FileProblem::Kind;
  std::vector<CellRecord> records;
  marker_found = false;
  for (;;) {
    auto row_field = fields.next();
    if (row_field && *row_field == marker) marker_found = true;
    if (!row_field || marker_found) return records;
    int line = fields.field_line();
    auto column_field = fields.next();
    auto text = column_field ? fields.next() : std::nullopt;
    if (!text) {
      report(r, {line, K::cut_record});
      return records;
    }
    auto row = whole_number(*row_field);
    auto column = whole_number(*column_field);
    bool inside = row && column && *row >= 1 && *row <= kLastRow && *column >= 1 && *column <= columns;
    // A quote inside a text would end its field early in the next file written.
    bool quote = text->find('"') != std::string::npos;
    bool empty_formula = formulas && text->empty();
    if (inside && !quote && !empty_formula) {
      records.push_back({*row, *column, std::move(*text)});
      if (record_lines) record_lines->push_back(line);
    } else if (!inside) {
      report(r, {line, K::outside_grid, row.value_or(0), column.value_or(0)});
    } else {
      report(r, {line, quote ? K::quote_in_text : K::empty_formula});
    }
  }
}

void store_records(CellSet& set, const std::vector<CellRecord>& records, std::string Cell::*field,
                   FileProgress& progress) {
  int count = 0;
  for (const CellRecord& r : records) {
    set.at(r.row, r.column).*field = r.text;
    if (++count % 24 == 0) progress.dot();
  }
}

}  // namespace

bool blank_display(const CellSet& set, int row, int column) {
  const std::string& text = set.at(row, column).display;
  return static_cast<int>(text.size()) == set.columns[column].width && text.find_first_not_of(' ') == std::string::npos;
}

std::string write_worksheet_file(const CellSet& set, FileProgress& progress) {
  int used = used_columns(set);
  std::string out;
  out.reserve(static_cast<size_t>(kLastRow * used) * 24 + 64);
  for (int c = 1; c <= used; ++c) {
    append_number(out, set.columns[c].width);
    out += ',';
    append_number(out, set.columns[c].decimals);
    out += kCrLf;
  }
  out += kDataMarkerLine;
  out += kCrLf;
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= used; ++c)
      if (!blank_display(set, r, c)) append_record(out, r, c, set.at(r, c).display);
    if (r % 3 == 0) progress.dot();
  }
  out += "\"Formelfelder\"";
  out += kCrLf;
  progress.next_part();
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= used; ++c)
      if (set.at(r, c).formula != kTextTag) append_record(out, r, c, set.at(r, c).formula);
    if (r % 3 == 0) progress.dot();
  }
  out += "\"Ende\"";
  out += kCrLf;
  return out;
}

namespace {

std::optional<WorksheetFile> read_file(std::string_view bytes, ReadReport* r) {
  using K = FileProblem::Kind;
  if (bytes.size() > kMaxWorksheetBytes) {
    report(r, {0, K::too_large});
    return std::nullopt;
  }
  Lines lines(bytes);
  WorksheetFile file;
  for (;; lines.advance()) {
    int n = lines.number();
    if (lines.at_end()) {
      report(r, {std::max(1, lines.count()), K::no_data_marker});
      return std::nullopt;
    }
    if (lines.current() == kDataMarkerLine) break;
    if (file.columns.size() >= static_cast<size_t>(kMaxUsedColumns)) {
      report(r, {n, K::too_many_columns, 0, n});
      return std::nullopt;
    }
    auto column = column_line(lines.current());
    if (!column) {
      report(r, {n, K::bad_column_line, 0, n});
      return std::nullopt;
    }
    file.columns.push_back(*column);
  }
  if (auto problem = layout_problem(file.columns, lines.number())) {
    report(r, *problem);
    return std::nullopt;
  }
  int columns = static_cast<int>(file.columns.size());
  lines.advance();
  FieldReader fields(lines, r);
  bool marker = false;
  file.display_records =
      read_records(fields, kFormulaMarker, columns, false, r, r ? &r->display_lines : nullptr, marker);
  if (!marker) {
    report(r, {fields.last_line(), K::no_formula_marker});
    return file;
  }
  file.formula_records = read_records(fields, kEndMarker, columns, true, r, r ? &r->formula_lines : nullptr, marker);
  if (!marker) {
    report(r, {fields.last_line(), K::no_end_marker});
  } else if (r) {
    if (auto rest = fields.next_line_with_text()) report(r, {*rest, K::after_end});
  }
  return file;
}

}  // namespace

bool refuses_file(FileProblem::Kind kind) {
  using K = FileProblem::Kind;
  switch (kind) {
    case K::too_large:
    case K::no_data_marker:
    case K::bad_column_line:
    case K::too_many_columns:
    case K::no_columns:
    case K::width_too_small:
    case K::bad_decimals:
    case K::too_wide: return true;
    default: return false;
  }
}

std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes) { return read_file(bytes, nullptr); }

std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes, ReadReport& report) {
  std::optional<WorksheetFile> file = read_file(bytes, &report);
  // A record that runs over several lines is judged at its end: the order
  // of the lines is restored here.
  std::stable_sort(report.problems.begin(), report.problems.end(),
                   [](const FileProblem& a, const FileProblem& b) { return a.line < b.line; });
  return file;
}

void clear_for_loading(CellSet& set, FileProgress& progress) {
  for (int r = 1; r <= kLastRow; ++r) {
    for (int c = 1; c <= kLastColumn; ++c) set.at(r, c) = {" ", kTextTag};
    if (r % 4 == 0) progress.dot();
  }
  for (int c = 1; c <= kLastColumn; ++c) set.columns[c] = {0, 2, 0};
}

void store_worksheet(CellSet& set, const WorksheetFile& file, FileProgress& progress) {
  int start = kFirstCellScreenColumn;
  for (size_t i = 0; i < file.columns.size(); ++i) {
    Column& column = set.columns[i + 1];
    column = {file.columns[i].width, file.columns[i].decimals, start};
    start += column.width;
  }
  store_records(set, file.display_records, &Cell::display, progress);
  progress.next_part();
  store_records(set, file.formula_records, &Cell::formula, progress);
}
