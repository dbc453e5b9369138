// import: a CSV of texts and numbers, or a workbook, as a worksheet file.
#include <algorithm>
#include <filesystem>
#include <variant>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/import_workbook.h"
#include "cli/sheet_file.h"
#include "engine/files/stand_ins.h"
#include "engine/files/name_rule.h"
#include "engine/workbook_read/workbook_reader.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "engine/sheet/cell_format.h"
#include "platform/gcc_restrict.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool import FILE.csv -o NAME.CAL [--delimiter C]\n"
    "                            [--decimal-comma] [--strict]\n"
    "       zellwerk-tool import FILE.xlsx|FILE.ods -o NAME.CAL [--sheet N|NAME]\n"
    "                            [--strict]\n"
    "       zellwerk-tool import FILE.xlsx|FILE.ods --all [-o DIR] [--strict]\n"
    "\n"
    "Makes a worksheet file of a CSV (RFC 4180, UTF-8, CR LF or LF) of texts\n"
    "and numbers, one record per row, one field per column; \"-\" reads standard\n"
    "input. The separator is the one the first line uses most of \",\", \";\"\n"
    "and tab (TSV), or the one given. A field such as \"-12.50\" becomes a typed\n"
    "number; each column gets the most decimals its numbers carry. Everything\n"
    "else is a text; so is a number with a leading zero (\"007\"). Each column is\n"
    "as wide as its widest value, at least 3. NAME follows the program's name\n"
    "rule: up to 8 letters, digits, \"_\" and \"-\"; the file is written as\n"
    "NAME.CAL in upper case.\n"
    "\n"
    "A character that code page 437 lacks, a control character and a double\n"
    "quote (the worksheet format cannot store one) become their nearest stand-in\n"
    "(\"EUR\" for the euro sign, \"'\" for a quote), each change a warning with its\n"
    "line and field. More than 99 rows, more than 25 columns, columns wider\n"
    "than the 77 characters of a sheet and a text with a line break are refused\n"
    "with exit status 1, and nothing is written.\n"
    "\n"
    "A workbook (xlsx or ods, told by its content) gives its first worksheet,\n"
    "or the one --sheet names, or with --all each in a file named after it.\n"
    "Cells keep their places (A1 is 1,1), columns their widths and the\n"
    "decimals most of their cells show. A formula becomes a formula where the\n"
    "program computes exactly what the spreadsheet does (see the manual);\n"
    "any other comes in as its value, with a warning naming the cell and why.\n"
    "A cell beyond row 99 or the sheet's columns is named and left out: exit\n"
    "status 1.\n"
    "\n"
    "  -o NAME.CAL      the worksheet file to write (needed)\n"
    "  --delimiter C    the separator: one character, or \"tab\"\n"
    "  --decimal-comma  \"1234,56\" and \"1.234,56\" are numbers: the comma is the\n"
    "                   decimal point, points group the thousands\n"
    "  --sheet N|NAME   the workbook's worksheet to import, by number or name\n"
    "  --all            every worksheet of the workbook\n"
    "  --strict         refuse the file instead of using stand-ins (or, for a\n"
    "                   workbook, a formula's value)\n"
    "  --help           show this text\n";

constexpr KnownOption kOptions[] = {
    {"-o", true}, {"--delimiter", true}, {"--decimal-comma"}, {"--strict"}, {"--sheet", true}, {"--all"}, {"--help"}};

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

}  // namespace

// The name is typed in UTF-8 and stored, as the program stores it, in code
// page 437: büro becomes BÜRO.CAL.
std::optional<fs::path> worksheet_path(const std::string& given) {
  fs::path path(given);
  std::string extension = cp437_upper(path.extension().string());
  if (!extension.empty() && extension != ".CAL") return std::nullopt;
  std::string name = cp437(path.stem().string());
  if (cp437_to_utf8(name) != path.stem().string() || !valid_name(name)) return std::nullopt;
  return path.parent_path() / (name + ".CAL");
}

namespace {

struct Row {
  int line;  // of its record in the CSV
  std::vector<Value> values;
};

struct Problem {
  int line;
  std::string message;
};

struct ImportOptions {
  std::optional<char> separator;  // guessed from the first line without one
  bool decimal_comma = false;
  bool strict = false;
};

// "1.234,56" as the number entry takes it, "1234.56", when the text is a
// number written with the decimal comma, points grouping the thousands.
std::optional<std::string> decimal_comma_number(std::string_view t) {
  std::string out;
  size_t i = 0;
  if (t.starts_with('-')) out += t[i++];
  auto digits = [&](size_t max) {
    size_t first = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - first < max) out += t[i++];
    return i - first;
  };
  size_t lead = digits(std::string_view::npos);
  if (lead == 0) return std::nullopt;
  if (lead <= 3)
    while (i < t.size() && t[i] == '.') {
      ++i;
      if (digits(3) != 3) return std::nullopt;
    }
  if (i < t.size() && t[i] == ',') {
    ++i;
    out += '.';
    if (digits(std::string_view::npos) == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return out;
}

// A field's bytes in code page 437: stand-ins for what the format cannot
// store, each a warning; under --strict the first is a problem.
std::optional<Problem> stored_field(const std::string& field, int line, const std::string& where,
                                    const ImportOptions& options, std::string& bytes, std::vector<Problem>& warnings) {
  if (options.strict) {
    if (field.find('"') != std::string::npos)
      return Problem{line, where + "a double quote in a text: the worksheet format cannot hold it"};
    bytes = cp437(field);
    if (cp437_to_utf8(bytes) != field)
      return Problem{line, where + "a character that code page 437 lacks, or a control character"};
    return std::nullopt;
  }
  StoredText stored = with_stand_ins(field);
  bytes = std::move(stored.bytes);
  for (const std::string& change : stored.changes) warnings.push_back({line, where + change});
  return std::nullopt;
}

// The CSV as rows of values, or the first problem.
std::variant<std::vector<Row>, Problem> read_values(std::string_view text, const ImportOptions& options,
                                                   std::vector<Problem>& warnings) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  CsvError error;
  auto records = read_csv(text, error, options.separator.value_or(guess_separator(text, options.decimal_comma)));
  if (!records) return Problem{error.line, error.message};
  auto empty = [](const CsvRecord& r) {
    return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) { return f.empty(); });
  };
  while (!records->empty() && empty(records->back())) records->pop_back();
  if (records->empty()) return Problem{1, "no values in the file"};
  if (records->size() > static_cast<size_t>(kLastRow))
    return Problem{(*records)[kLastRow].line, "a 100th row: a sheet has 99 rows"};

  std::vector<Row> rows;
  size_t columns = 0;  // up to the last field that holds anything
  for (const CsvRecord& record : *records) {
    Row& row = rows.emplace_back(Row{record.line, {}});
    for (size_t f = 0; f < record.fields.size(); ++f) {
      const std::string& field = record.fields[f];
      std::string where = "field " + number_text(static_cast<long>(f) + 1) + ": ";
      if (field.find_first_of("\r\n") != std::string::npos)
        return Problem{record.line, where + "a line break in a text: a cell holds one line"};
      std::string bytes;
      if (auto problem = stored_field(field, record.line, where, options, bytes, warnings)) return *problem;
      if (!bytes.empty()) columns = std::max(columns, f + 1);
      if (columns > static_cast<size_t>(kMaxUsedColumns))
        return Problem{record.line, "a value in column 26: a sheet has at most 25 columns"};
      if (options.decimal_comma)
        if (auto number = decimal_comma_number(bytes); number && number_decimals(*number) >= 0) bytes = *number;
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
                             " decimals"};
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
                       "); a sheet has 77"};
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
  std::optional<fs::path> target;
  if (!line->has("--all")) {
    if (!output) return usage_error("import", "-o NAME.CAL is missing", io);
    target = *output == kStandardStream ? fs::path(kStandardStream) : worksheet_path(*output);
    if (!target)
      return usage_error(
          "import", "'" + *output + "' breaks the name rule: NAME.CAL with up to 8 letters, digits, '_' or '-'", io);
  }
  ImportOptions options{std::nullopt, line->has("--decimal-comma"), line->has("--strict")};
  if (auto given = line->value("--delimiter")) {
    options.separator = separator_argument(*given);
    if (!options.separator) return usage_error("import", kSeparatorArgumentError, io);
  }

  const std::string& source = line->files[0];
  auto text = read_bytes(source, io, kMaxWorkbookBytes);
  if (!text) return kStatusData;
  if (is_zip_archive(*text)) return import_workbook(source, *text, *line, target, io);
  // The name is a hint only: what it calls a workbook and is none is said.
  std::string extension = cp437_upper(fs::path(source).extension().string());
  if (extension == ".XLSX" || extension == ".ODS") {
    report_error(io, source, 0, "no workbook: an xlsx or ods file is a zip archive, and this is none");
    return kStatusData;
  }
  if (line->has("--sheet") || line->has("--all"))
    return usage_error("import", "--sheet and --all are for a workbook, not a CSV", io);

  std::vector<Problem> warnings;
  auto values = read_values(*text, options, warnings);
  for (const Problem& w : warnings) report_warning(io, source, w.line, w.message);
  if (auto* p = std::get_if<Problem>(&values)) {
    report_error(io, source, p->line, p->message);
    return kStatusData;
  }
  const auto& rows = std::get<0>(values);
  auto columns = fit_columns(rows);
  if (auto* p = std::get_if<Problem>(&columns)) {
    report_error(io, source, p->line, p->message);
    return kStatusData;
  }
  LoadedSheet sheet;
  load_into(sheet, worksheet(rows, std::get<0>(columns)));
  NoProgress none;
  return deliver(target->string(), write_worksheet_file(sheet.cells(), none), io) ? kStatusOk : kStatusData;
}
