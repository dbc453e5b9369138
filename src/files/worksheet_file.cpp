#include "files/worksheet_file.h"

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

// The lines without their CR LF or LF.
std::vector<std::string_view> split_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    size_t stop = end == std::string_view::npos ? bytes.size() : end;
    size_t length = stop - start;
    if (end != std::string_view::npos && length > 0 && bytes[stop - 1] == '\r') --length;
    lines.push_back(bytes.substr(start, length));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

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

bool layout_allowed(const std::vector<ColumnLine>& columns) {
  if (columns.empty() || columns.size() > static_cast<size_t>(kMaxUsedColumns)) return false;
  int total = 0;
  for (const ColumnLine& c : columns) {
    if (c.decimals < 0 || c.decimals > kMaxDecimals || c.width < kMinWidth || c.width < c.decimals + 3) return false;
    total += c.width;
  }
  return total <= kTotalWidth;
}

// The cell parts as a stream of fields: a field in double quotes runs to the
// next quote, any other to the next comma or line end; a comma or a line end
// closes it. Blank lines and blanks before a field are skipped.
class FieldReader {
 public:
  FieldReader(const std::vector<std::string_view>& lines, size_t first_line) : lines_(lines), line_(first_line) {}

  // Nothing at the end of the file.
  std::optional<std::string> next() {
    while (line_ < lines_.size()) {
      std::string_view l = lines_[line_];
      while (pos_ < l.size() && l[pos_] == ' ') ++pos_;
      if (pos_ < l.size()) break;
      next_line();
    }
    if (line_ >= lines_.size()) return std::nullopt;
    std::string_view l = lines_[line_];
    std::string field;
    if (l[pos_] == '"') {
      // A closing quote that is missing: the text ends with its line.
      size_t close = l.find('"', pos_ + 1);
      size_t end = close == std::string_view::npos ? l.size() : close;
      field = l.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end == l.size() ? end : end + 1;
    } else {
      size_t end = std::min(l.find(',', pos_), l.size());
      field = l.substr(pos_, end - pos_);
      pos_ = end;
    }
    // Whatever stands between a closing quote and the comma belongs to no field.
    size_t comma = l.find(',', pos_);
    if (comma == std::string_view::npos) {
      next_line();
    } else {
      pos_ = comma + 1;
    }
    return field;
  }

 private:
  void next_line() {
    ++line_;
    pos_ = 0;
  }

  const std::vector<std::string_view>& lines_;
  size_t line_;
  size_t pos_ = 0;
};

// One cell part up to its marker field or the end of the file. Records that
// cannot belong to the sheet are read and dropped; so is an empty formula
// entry, which is neither a tag nor a formula.
std::vector<CellRecord> read_records(FieldReader& fields, std::string_view marker, int columns, bool formulas) {
  std::vector<CellRecord> records;
  for (;;) {
    auto row_field = fields.next();
    if (!row_field || *row_field == marker) return records;
    auto column_field = fields.next();
    auto text = column_field ? fields.next() : std::nullopt;
    if (!text) return records;
    auto row = whole_number(*row_field);
    auto column = whole_number(*column_field);
    bool inside = row && column && *row >= 1 && *row <= kLastRow && *column >= 1 && *column <= columns;
    // A quote inside a text would end its field early in the next file written.
    bool usable = text->find('"') == std::string::npos && !(formulas && text->empty());
    if (inside && usable) records.push_back({*row, *column, std::move(*text)});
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

std::optional<WorksheetFile> read_worksheet_file(std::string_view bytes) {
  std::vector<std::string_view> lines = split_lines(bytes);
  WorksheetFile file;
  size_t line = 0;
  for (;; ++line) {
    if (line >= lines.size()) return std::nullopt;
    if (lines[line] == kDataMarkerLine) break;
    auto column = column_line(lines[line]);
    if (!column || file.columns.size() >= static_cast<size_t>(kMaxUsedColumns)) return std::nullopt;
    file.columns.push_back(*column);
  }
  if (!layout_allowed(file.columns)) return std::nullopt;
  int columns = static_cast<int>(file.columns.size());
  FieldReader fields(lines, line + 1);
  file.display_records = read_records(fields, kFormulaMarker, columns, false);
  file.formula_records = read_records(fields, kEndMarker, columns, true);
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
