// import: a CSV of texts and numbers as a worksheet file.
#include <algorithm>
#include <filesystem>
#include <variant>

#include "batch/commands.h"
#include "batch/csv.h"
#include "batch/sheet_file.h"
#include "files/name_rule.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "sheet/cell_format.h"
#include "platform/gcc_restrict.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool import FILE.csv -o NAME.CAL\n"
    "\n"
    "Makes a worksheet file of a CSV (RFC 4180, UTF-8, CR LF or LF) of texts\n"
    "and numbers, one record per row, one field per column. A field such as\n"
    "\"-12.50\" becomes a typed number; each column gets the most decimals its\n"
    "numbers carry. Everything else is a text; so is a number with a leading\n"
    "zero (\"007\"). Each column is as wide as its widest value, at least 3.\n"
    "NAME follows the program's name rule: up to 8 letters, digits, \"_\" and\n"
    "\"-\"; the file is written as NAME.CAL in upper case.\n"
    "\n"
    "More than 99 rows, more than 25 columns or columns wider than the 77\n"
    "characters of a sheet are refused with exit status 2; a text with a\n"
    "double quote or a line break, or a character that code page 437 lacks,\n"
    "with exit status 1.\n"
    "\n"
    "  -o NAME.CAL  the worksheet file to write (needed)\n"
    "  --help       show this text\n";

constexpr KnownOption kOptions[] = {{"-o", true}, {"--help"}};

constexpr int kMaskPositions = 18;  // a number shows at most this many characters
constexpr int kMaxDecimals = 17;
constexpr int kMinWidth = 3;
constexpr int kSheetWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;

struct Value {
  std::string text;   // code page 437
  int decimals = -1;  // a typed number with this many decimals; -1 a text
};

// A typed number as the number entry takes one: an optional "-", digits and
// a point with decimals. A leading zero before another digit marks a code,
// not a number, and so does anything the number masks cannot show.
int number_decimals(std::string_view t) {
  size_t i = t.starts_with('-') ? 1 : 0;
  size_t whole = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  size_t whole_digits = i - whole;
  int decimals = 0;
  if (i < t.size() && t[i] == '.') {
    size_t first = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    decimals = static_cast<int>(i - first);
    if (decimals == 0) return -1;
  }
  if (i != t.size() || (whole_digits == 0 && decimals == 0)) return -1;
  if (whole_digits > 1 && t[whole] == '0') return -1;
  if (decimals > kMaxDecimals) return -1;
  auto shown = format_fixed(read_number(t), decimals);
  if (!shown || static_cast<int>(shown->size()) > kMaskPositions) return -1;
  return decimals;
}

// NAME.CAL under the name rule, in the directory given; nothing for a name
// the program could not load. The name is typed in UTF-8 and stored, as the
// program stores it, in code page 437: büro becomes BÜRO.CAL.
std::optional<fs::path> worksheet_path(const std::string& given) {
  fs::path path(given);
  std::string extension = cp437_upper(path.extension().string());
  if (!extension.empty() && extension != ".CAL") return std::nullopt;
  std::string name = cp437(path.stem().string());
  if (cp437_to_utf8(name) != path.stem().string() || !valid_name(name)) return std::nullopt;
  return path.parent_path() / (name + ".CAL");
}

struct Row {
  int line;  // of its record in the CSV
  std::vector<Value> values;
};

struct Problem {
  int line;
  std::string message;
  int status;
};

// The CSV as rows of values, or the first problem.
std::variant<std::vector<Row>, Problem> read_values(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CsvError error;
  auto records = read_csv(text, error);
  if (!records) return Problem{error.line, error.message, kStatusData};
  auto empty = [](const CsvRecord& r) {
    return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return f.empty(); });
  };
  while (!records->empty() && empty(records->back())) records->pop_back();
  if (records->empty()) return Problem{1, "no values in the file", kStatusData};
  if (records->size() > static_cast<size_t>(kLastRow))
    return Problem{(*records)[kLastRow].line, "a 100th row: a sheet has 99 rows", kStatusUsage};

  std::vector<Row> rows;
  size_t columns = 0;  // up to the last field that holds anything
  for (const CsvRecord& record : *records) {
    Row& row = rows.emplace_back(Row{record.line, {}});
    for (size_t f = 0; f < record.fields.size(); ++f) {
      const std::string& field = record.fields[f];
      std::string where = "field " + number_text(static_cast<long>(f) + 1) + ": ";
      if (field.find_first_of("\r\n") != std::string::npos)
        return Problem{record.line, where + "a line break in a text: a cell holds one line", kStatusData};
      if (field.find('"') != std::string::npos)
        return Problem{record.line, where + "a double quote in a text: the worksheet format cannot hold it",
                       kStatusData};
      std::string bytes = cp437(field);
      if (cp437_to_utf8(bytes) != field)
        return Problem{record.line, where + "a character that code page 437 lacks, or a control character",
                       kStatusData};
      if (!bytes.empty()) columns = std::max(columns, f + 1);
      if (columns > static_cast<size_t>(kMaxUsedColumns))
        return Problem{record.line, "a value in column 26: a sheet has at most 25 columns", kStatusUsage};
      row.values.push_back({bytes, number_decimals(bytes)});
    }
  }
  // Columns that stay empty in every row at the right end need no place.
  for (Row& row : rows) row.values.resize(columns);
  return rows;
}

// The columns fitted to their values, or the problem that they do not fit.
std::variant<std::vector<ColumnLine>, Problem> fit_columns(const std::vector<Row>& rows) {
  std::vector<ColumnLine> columns(rows[0].values.size(), ColumnLine{kMinWidth, 0});
  for (const Row& row : rows)
    for (size_t c = 0; c < columns.size(); ++c)
      columns[c].decimals = std::max(columns[c].decimals, row.values[c].decimals);
  int total = 0;
  std::string widths;
  for (size_t c = 0; c < columns.size(); ++c) {
    ColumnLine& col = columns[c];
    col.width = std::max(kMinWidth, col.decimals + 3);
    for (const Row& row : rows) {
      const Value& v = row.values[c];
      int needed = static_cast<int>(v.text.size());
      if (v.decimals >= 0) {
        std::string shown = format_fixed(read_number(v.text), col.decimals).value_or("");
        if (shown.empty() || static_cast<int>(shown.size()) > kMaskPositions)
          return Problem{row.line,
                         "field " + number_text(static_cast<long>(c) + 1) + ": " + v.text +
                             " needs more than 18 positions with the column's " + number_text(col.decimals) +
                             " decimals",
                         kStatusData};
        needed = static_cast<int>(shown.size()) + 1;  // the lead character before it
      }
      col.width = std::max(col.width, needed);
    }
    total += col.width;
    GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
    widths += (c ? " " : "") + number_text(col.width);
    GCC12_RESTRICT_FALSE_POSITIVE_END
  }
  if (total > kSheetWidth)
    return Problem{0,
                   "the columns need " + number_text(total) + " characters side by side (widths " + widths +
                       "); a sheet has 77",
                   kStatusUsage};
  return columns;
}

WorksheetFile worksheet(const std::vector<Row>& rows, const std::vector<ColumnLine>& columns) {
  WorksheetFile file;
  file.columns = columns;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < columns.size(); ++c) {
      const Value& v = rows[r].values[c];
      int row = static_cast<int>(r) + 1;
      int column = static_cast<int>(c) + 1;
      if (v.decimals < 0) {
        if (v.text.find_first_not_of(' ') != std::string::npos) file.display_records.push_back({row, column, v.text});
        continue;
      }
      // What the number entry makes of the typed number.
      file.display_records.push_back(
          {row, column, format_number(v.text, columns[c].decimals, columns[c].width, "").display});
      file.formula_records.push_back({row, column, kValueTag});
    }
  return file;
}

}  // namespace

int import_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("import", args, kOptions, kHelp, io, status);
  if (!line) return status;
  auto output = line->value("-o");
  if (!output) return usage_error("import", "-o NAME.CAL is missing", io);
  auto target = worksheet_path(*output);
  if (!target)
    return usage_error("import",
                       "'" + *output + "' breaks the name rule: NAME.CAL with up to 8 letters, digits, '_' or '-'", io);

  const std::string& source = line->files[0];
  auto text = read_bytes(source, io);
  if (!text) return kStatusData;
  auto values = read_values(*text);
  if (auto* p = std::get_if<Problem>(&values)) {
    report_error(io, source, p->line, p->message);
    return p->status;
  }
  const auto& rows = std::get<0>(values);
  auto columns = fit_columns(rows);
  if (auto* p = std::get_if<Problem>(&columns)) {
    report_error(io, source, p->line, p->message);
    return p->status;
  }
  LoadedSheet sheet;
  load_into(sheet, worksheet(rows, std::get<0>(columns)));
  NoProgress none;
  return write_bytes(*target, write_worksheet_file(sheet.cells(), none), io) ? kStatusOk : kStatusData;
}
