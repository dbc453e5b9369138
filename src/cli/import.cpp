// import: a CSV of texts and numbers, or a workbook, as a worksheet file.
#include <algorithm>
#include <filesystem>
#include <variant>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/csv_input.h"
#include "cli/import_workbook.h"
#include "cli/sheet_file.h"
#include "engine/files/name_rule.h"
#include "engine/workbook_read/workbook_reader.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "platform/stand_ins.h"
#include "engine/sheet/cell_format.h"

namespace fs = std::filesystem;

namespace {

// Turns a CSV into a worksheet file and passes a workbook on to import_workbook. import_command
// checks the options before it reads the source, then takes a CSV through three steps: read_values
// types the fields, fit_columns settles decimals and widths, and worksheet lays out the records
// that are loaded and written. A problem comes back as the CsvProblem side of a variant and ends
// the import before anything is delivered, while warnings gather in a vector that the command
// reports. Plain, decimal-comma and currency fields all end at number_decimals, so one test
// decides what is a number.
constexpr std::string_view kHelp =
    "usage: zellwerk-tool import FILE.csv -o NAME.CAL [--delimiter C]\n"
    "                            [--decimal-comma] [--encoding E] [--strict]\n"
    "       zellwerk-tool import FILE.xlsx|FILE.ods -o NAME.CAL [--sheet N|NAME]\n"
    "                            [--strict]\n"
    "       zellwerk-tool import FILE.xlsx|FILE.ods --all [-o DIR] [--strict]\n"
    "\n"
    "Makes a worksheet file of a CSV (RFC 4180, CR LF or LF) of texts and\n"
    "numbers, one record per row, one field per column; \"-\" reads standard\n"
    "input. The separator is the one the first line uses most of \",\", \";\"\n"
    "and tab (TSV), or the one given. A field such as \"-12.50\" becomes a typed\n"
    "number, also with a currency sign before or after it (\"3,50 €\",\n"
    "\"EUR 12,00\"; said once per column); each column gets the most decimals\n"
    "its numbers carry. Everything else is a text; so is a number with a\n"
    "leading zero (\"007\"). Each column is as wide as its widest value, at\n"
    "least 3. NAME follows the program's name rule: up to 8 letters, digits,\n"
    "\"_\" and \"-\"; the file is written as NAME.CAL in upper case, its name\n"
    "in UTF-8 (KÜCHE.CAL).\n"
    "\n"
    "The text is read as UTF-8 when it is valid UTF-8. Otherwise its letters\n"
    "decide between Windows-1252 (what Windows programs export) and code page\n"
    "437 (what DOS programs wrote), and a note says which was taken. A\n"
    "character that code page 437 lacks, a control character and a double\n"
    "quote (the worksheet format cannot store one) become their nearest\n"
    "stand-in (\"EUR\" for the euro sign, \"'\" for a quote, \"?\" where there is\n"
    "none), each change a warning with its line and field. More than 99 rows,\n"
    "more than 25 columns, columns wider than the 77 characters of a sheet and\n"
    "a text with a line break are refused with exit status 1, and nothing is\n"
    "written; the reading stops there, however much input follows.\n"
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
    "  --encoding E     read the text as utf-8, cp1252, latin-1 or cp437; a\n"
    "                   file that is to be UTF-8 and is not is refused\n"
    "  --sheet N|NAME   the workbook's worksheet to import, by number or name\n"
    "  --all            every worksheet of the workbook\n"
    "  --strict         refuse the file instead of using stand-ins (or, for a\n"
    "                   workbook, a formula's value)\n"
    "  --help           show this text\n";

// A true marks an option that is followed by a value, which import_command fetches with value();
// the others are plain switches asked for with has().
constexpr KnownOption kOptions[] = {{"-o", true},          {"--delimiter", true}, {"--decimal-comma"},
                                     {"--encoding", true}, {"--strict"},          {"--sheet", true},
                                     {"--all"},            {"--help"}};

// The help text and the messages of fit_columns spell out 18 and 77 as words of their own, so a
// change to these limits has to be made there too.
constexpr int kMaskPositions = 18;  // a number shows at most this many characters
constexpr int kMaxDecimals = 17;
constexpr int kMinWidth = 3;
// Both end columns belong to the sheet, hence the + 1.
constexpr int kSheetWidth = kLastCellScreenColumn - kFirstCellScreenColumn + 1;

// An empty text with decimals -1 is also what a row gets as padding when it is shorter than the
// others.
struct Value {
  std::string text;   // code page 437
  int decimals = -1;  // a typed number with this many decimals; -1 a text
};

// A typed number as the number entry takes one: an optional "-", digits and
// a point with decimals. A leading zero before another digit marks a code,
// not a number, and so does anything the number masks cannot show.
int number_decimals(std::string_view t) {
  // Traced: "-12.50" starts its whole part at 1, finds two whole digits and two decimals, ends at
  // the end of the text and gives 2. "12" gives 0, which is still a number, so callers test for >=
  // 0 and not for > 0.
  size_t i = t.starts_with('-') ? 1 : 0;
  size_t whole = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  size_t whole_digits = i - whole;
  int decimals = 0;
  if (i < t.size() && t[i] == '.') {
    size_t first = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    decimals = static_cast<int>(i - first);
    // A point needs a digit after it: "5." is a text, while ".5" passes with no whole digits and
    // one decimal.
    if (decimals == 0) return -1;
  }
  // Anything left over, such as a second point or a letter, makes a text. The second half catches
  // "" and "-", which have no digit at all.
  if (i != t.size() || (whole_digits == 0 && decimals == 0)) return -1;
  // Only a zero followed by another whole digit counts as a code: "007" is refused, "0" and "0.5"
  // have one whole digit and pass.
  if (whole_digits > 1 && t[whole] == '0') return -1;
  if (decimals > kMaxDecimals) return -1;
  // The length is measured on the formatted number, so sign and point count towards the 18
  // positions as well as the digits.
  auto shown = format_fixed(read_number(t), decimals);
  if (!shown || static_cast<int>(shown->size()) > kMaskPositions) return -1;
  return decimals;
}

}  // namespace

// The name is upper case as the program writes it, and in UTF-8 as every
// host name is: büro becomes BÜRO.CAL.
std::optional<fs::path> worksheet_path(const std::string& given) {
  fs::path path(given);
  std::string extension = cp437_upper(path.extension().string());
  // "KASSE" and "kasse.cal" both get through here, "kasse.txt" does not; the ending is written
  // anew below in either case.
  if (!extension.empty() && extension != ".CAL") return std::nullopt;
  std::string name = cp437(path.stem().string());
  // Converting to code page 437 and back has to give the same stem. A character the code page
  // lacks would come back changed, and the file would silently get another name than the one asked
  // for.
  if (cp437_to_utf8(name) != path.stem().string() || !valid_name(name)) return std::nullopt;
  // Only the last part of the path falls under the name rule; the directory before it is kept as
  // given.
  return path.parent_path() / (cp437_to_utf8(name) + ".CAL");
}

namespace {

// The position of a Row in its vector gives the sheet row, while line is kept for messages: the
// two can differ, as a record need not sit on the line of its number.
struct Row {
  int line;  // of its record in the CSV
  std::vector<Value> values;
};

// The part in input goes to read_csv_input; decimal_comma is used again when the fields are typed.
struct ImportOptions {
  CsvInputOptions input;
  bool strict = false;
};

// "1.234,56" as the number entry takes it, "1234.56", when the text is a
// number written with the decimal comma, points grouping the thousands.
std::optional<std::string> decimal_comma_number(std::string_view t) {
  // Traced for "1.234,56": one lead digit "1", the group "234" without its point, a "." for the
  // comma, then "56", which makes "1234.56".
  std::string out;
  size_t i = 0;
  if (t.starts_with('-')) out += t[i++];
  // Copies up to max digits to out and moves i past them; the count returned lets the caller tell
  // a full group from a short one.
  auto digits = [&](size_t max) {
    size_t first = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && i - first < max) out += t[i++];
    return i - first;
  };
  size_t lead = digits(std::string_view::npos);
  if (lead == 0) return std::nullopt;
  // Points can group thousands only after one to three lead digits. With "1234.567" the loop is
  // skipped, the point stays unread and the end check refuses the text.
  if (lead <= 3)
    while (i < t.size() && t[i] == '.') {
      ++i;
      // Each group has exactly three digits: "12.50" fails here, and "1.2345" leaves a digit over
      // that fails at the end.
      if (digits(3) != 3) return std::nullopt;
    }
  if (i < t.size() && t[i] == ',') {
    ++i;
    out += '.';
    // A comma needs a digit after it, just as the point does in number_decimals.
    if (digits(std::string_view::npos) == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return out;
}

// The number a field holds, as the number entry takes it; nothing for a text.
std::optional<std::string> typed_number(std::string_view t, bool decimal_comma) {
  // The decimal-comma reading has to come first, because "1.234" is a number both ways: here it is
  // 1234, below it would be 1.234. What does not pass is tried as written, so "12.50" still counts
  // as 12.50, and "0.123", whose grouped form "0123" looks like a code, as 0.123.
  if (decimal_comma)
    if (auto converted = decimal_comma_number(t); converted && number_decimals(*converted) >= 0) return converted;
  if (number_decimals(t) < 0) return std::nullopt;
  return std::string(t);
}

// The text without a currency sign before or after it ("3,50 €",
// "EUR 12,00", "€12.00"); nothing when it has none.
std::optional<std::string_view> without_currency(std::string_view t) {
  constexpr std::string_view kSigns[] = {"€", "EUR"};
  constexpr std::string_view kBlanks[] = {" ", "\u00A0", "\u202F"};
  // Takes blanks off one end until a whole round finds none, so a mix of the three kinds goes too.
  // The two longer ones take several bytes in UTF-8, which is why whole strings are compared and
  // not single characters.
  auto trim = [&](std::string_view& rest, bool front) {
    for (bool again = true; again;) {
      again = false;
      for (std::string_view blank : kBlanks)
        if (front ? rest.starts_with(blank) : rest.ends_with(blank)) {
          front ? rest.remove_prefix(blank.size()) : rest.remove_suffix(blank.size());
          again = true;
        }
    }
  };
  for (std::string_view sign : kSigns) {
    std::string_view rest = t;
    // A sign is taken from one side only, and blanks only where the sign stood. "EUR 12,00" leaves
    // "12,00"; "EURO" leaves "O", so the caller has to check that the rest is a number.
    if (rest.starts_with(sign)) {
      rest.remove_prefix(sign.size());
      trim(rest, true);
    } else if (rest.ends_with(sign)) {
      rest.remove_suffix(sign.size());
      trim(rest, false);
    } else {
      continue;
    }
    // A field that is nothing but a sign has no amount and stays a text. The view returned points
    // into the caller's text and lives no longer than that.
    if (!rest.empty()) return rest;
  }
  return std::nullopt;
}

// What the reading found once for the whole file or a column, said once.
struct Notices {
  // Indexed by field, counting from 0, and grown only when a column has its first currency amount.
  std::vector<bool> currency_columns;
  // Set once the --decimal-comma advice has been given, for the whole file and not per column.
  bool decimal_comma_hint = false;
};

// A field's bytes in code page 437: stand-ins for what the format cannot
// store, each a warning; under --strict the first is a problem.
std::optional<CsvProblem> stored_field(const std::string& field, int line, const std::string& where,
                                       const ImportOptions& options, std::string& bytes,
                                       std::vector<CsvProblem>& warnings) {
  if (options.strict) {
    // The quote has a test of its own because the round trip below only finds what the code page
    // cannot carry, and a double quote is a character it has.
    if (field.find('"') != std::string::npos)
      return CsvProblem{line, where + "a double quote in a text: the worksheet format cannot hold it"};
    bytes = cp437(field);
    // A character that does not survive the way to code page 437 and back would be stored as
    // something else, which is what --strict rules out.
    if (cp437_to_utf8(bytes) != field)
      return CsvProblem{line, where + "a character that code page 437 lacks, or a control character"};
    return std::nullopt;
  }
  // One field can give several warnings, one for each change, all with the same line and field.
  StoredText stored = with_stand_ins(field);
  bytes = std::move(stored.bytes);
  for (const std::string& change : stored.changes) warnings.push_back({line, where + change});
  return std::nullopt;
}

// One field as a value: a number (also with a currency sign), or a text.
std::variant<Value, CsvProblem> field_value(const std::string& field, size_t f, int line, const CsvInput& input,
                                            const ImportOptions& options, Notices& notices,
                                            std::vector<CsvProblem>& warnings) {
  const bool decimal_comma = options.input.decimal_comma;
  // Fields are numbered from 1 in messages, f counts from 0.
  std::string where = "field " + number_text(static_cast<long>(f) + 1) + ": ";
  if (field.find_first_of("\r\n") != std::string::npos)
    return CsvProblem{line, where + "a line break in a text: a cell holds one line"};
  if (auto amount = without_currency(field))
    if (auto number = typed_number(*amount, decimal_comma)) {
      if (notices.currency_columns.size() <= f) notices.currency_columns.resize(f + 1);
      if (!notices.currency_columns[f]) {
        notices.currency_columns[f] = true;
        warnings.push_back({line, "column " + number_text(static_cast<long>(f) + 1) + ": \"" + field +
                                      "\" and the like read as numbers, without their currency sign"});
      }
      return Value{*number, number_decimals(*number)};
    }
  std::string bytes;
  // From here on the field is held in code page 437, and a problem under --strict ends the whole
  // reading.
  if (auto problem = stored_field(field, line, where, options, bytes, warnings)) return *problem;
  if (auto number = typed_number(bytes, decimal_comma)) return Value{*number, number_decimals(*number)};
  // 12,50 in a file separated by ";" is a German number read without
  // --decimal-comma.
  std::string_view amount = without_currency(field).value_or(field);
  // The semicolon matters because in a file separated by commas a field with a comma is more
  // likely a text. "12,50" converts to "12.50", passes number_decimals and gives the advice once.
  if (!decimal_comma && input.separator == ';' && !notices.decimal_comma_hint && amount.find(',') != std::string::npos)
    if (auto german = decimal_comma_number(amount); german && number_decimals(*german) >= 0) {
      notices.decimal_comma_hint = true;
      warnings.push_back({line, where + "\"" + field +
                                    "\" and the like are texts: --decimal-comma reads them as numbers"});
    }
  // The advice changes nothing about the value: "12,50" is still stored as a text here.
  return Value{bytes, -1};
}

// The CSV as rows of values, or the first problem.
std::variant<std::vector<Row>, CsvProblem> read_values(const CsvInput& input, const ImportOptions& options,
                                                      std::vector<CsvProblem>& warnings) {
  std::vector<Row> rows;
  Notices notices;
  // Grows over all rows, so a field filled in one row alone keeps its column for every row.
  size_t columns = 0;  // up to the last field that holds anything
  for (const CsvRecord& record : input.records) {
    Row& row = rows.emplace_back(Row{record.line, {}});
    for (size_t f = 0; f < record.fields.size(); ++f) {
      auto value = field_value(record.fields[f], f, record.line, input, options, notices, warnings);
      // Returning here drops the rows read so far, but the warnings stay with the caller, who
      // reports them before the problem.
      if (auto* problem = std::get_if<CsvProblem>(&value)) return *problem;
      row.values.push_back(std::get<Value>(std::move(value)));
      if (!row.values.back().text.empty()) columns = std::max(columns, f + 1);
    }
  }
  // Columns that stay empty in every row at the right end need no place.
  for (Row& row : rows) row.values.resize(columns);
  // After the resize every row has the same number of values, which fit_columns and worksheet rely
  // on when they index by column. With rows "a,b,," and "c" both end with two values, the second
  // padded by an empty text.
  return rows;
}

// The columns fitted to their values, or the problem that they do not fit.
std::variant<std::vector<ColumnLine>, CsvProblem> fit_columns(const std::vector<Row>& rows) {
  // Needs at least one row, as the first one gives the number of columns. Decimals start at 0, so
  // the -1 of a text never lowers a column.
  std::vector<ColumnLine> columns(rows[0].values.size(), ColumnLine{kMinWidth, 0});
  for (const Row& row : rows)
    for (size_t c = 0; c < columns.size(); ++c)
      columns[c].decimals = std::max(columns[c].decimals, row.values[c].decimals);
  int total = 0;
  std::string widths;
  for (size_t c = 0; c < columns.size(); ++c) {
    ColumnLine& col = columns[c];
    // The decimals must be final before any width is measured, hence the separate loop above. The
    // 3 added leaves room for the lead character, one digit and the point.
    col.width = std::max(kMinWidth, col.decimals + 3);
    for (const Row& row : rows) {
      const Value& v = row.values[c];
      int needed = static_cast<int>(v.text.size());
      if (v.decimals >= 0) {
        // A number is measured with the decimals of its column, not its own. With 1.5 and 12.25 in
        // a column, 1.5 is shown as "1.50" and needs 5, 12.25 needs 6, so the column is 6 wide.
        std::string shown = format_fixed(read_number(v.text), col.decimals).value_or("");
        // A number that passed number_decimals alone can still fail here: 16 whole digits fit in
        // 18 positions, but two decimals from another row make them 19.
        if (shown.empty() || static_cast<int>(shown.size()) > kMaskPositions)
          return CsvProblem{row.line,
                         "field " + number_text(static_cast<long>(c) + 1) + ": " + v.text +
                             " needs more than 18 positions with the column's " + number_text(col.decimals) +
                             " decimals"};
        needed = static_cast<int>(shown.size()) + 1;  // the lead character before it
      }
      col.width = std::max(col.width, needed);
    }
    // The widths are also collected as text so that the message for too wide a sheet shows which
    // column takes the room.
    total += col.width;
    widths += (c ? " " : "") + number_text(col.width);
  }
  if (total > kSheetWidth)
    return CsvProblem{0,
                   "the columns need " + number_text(total) + " characters side by side (widths " + widths +
                       "); a sheet has 77"};
  return columns;
}

// Rows and columns must come from the same read_values result, since the cells are indexed by
// both. Sheet positions count from 1.
WorksheetFile worksheet(const std::vector<Row>& rows, const std::vector<ColumnLine>& columns) {
  WorksheetFile file;
  file.columns = columns;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < columns.size(); ++c) {
      const Value& v = rows[r].values[c];
      int row = static_cast<int>(r) + 1;
      int column = static_cast<int>(c) + 1;
      if (v.decimals < 0) {
        // A text that is empty or only blanks gets no record, so the padding added by read_values
        // leaves no trace in the file.
        if (v.text.find_first_not_of(' ') != std::string::npos) file.display_records.push_back({row, column, v.text});
        continue;
      }
      // What the number entry makes of the typed number.
      file.display_records.push_back(
          {row, column, format_number(v.text, columns[c].decimals, columns[c].width, "").display});
      // A number needs both records: the display holds what is shown, the tag marks the cell as a
      // value. A text has a display record alone.
      file.formula_records.push_back({row, column, kValueTag});
    }
  return file;
}

}  // namespace

int import_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  // When no line comes back, status already holds the exit status to return.
  auto line = command_line("import", args, kOptions, kHelp, io, status);
  if (!line) return status;
  auto output = line->value("-o");
  std::optional<fs::path> target;
  // With --all the target stays empty, because -o then names a directory, which import_workbook
  // checks itself.
  if (!line->has("--all")) {
    if (!output) return usage_error("import", "-o NAME.CAL is missing", io);
    // The standard stream goes round the name rule, which its name would not pass.
    target = *output == kStandardStream ? fs::path(kStandardStream) : worksheet_path(*output);
    if (!target)
      return usage_error(
          "import", "'" + *output + "' breaks the name rule: NAME.CAL with up to 8 letters, digits, '_' or '-'", io);
  }
  ImportOptions options;
  options.input.decimal_comma = line->has("--decimal-comma");
  options.strict = line->has("--strict");
  if (auto given = line->value("--delimiter")) {
    options.input.separator = separator_argument(*given);
    if (!options.input.separator) return usage_error("import", kSeparatorArgumentError, io);
  }
  if (auto given = line->value("--encoding")) {
    options.input.encoding = encoding_argument(*given);
    if (!options.input.encoding) return usage_error("import", kEncodingArgumentError, io);
  }

  const std::string& source = line->files[0];
  // The content decides, before the extension is looked at, so a workbook named .csv is imported
  // as a workbook too.
  if (starts_as_zip_archive(source)) {
    auto bytes = read_bytes(source, io, kMaxWorkbookBytes);
    return bytes ? import_workbook(source, *bytes, *line, target, io) : kStatusData;
  }
  // The name is a hint only: what it calls a workbook and is none is said.
  std::string extension = cp437_upper(fs::path(source).extension().string());
  if (extension == ".XLSX" || extension == ".ODS") {
    report_error(io, source, 0, "no workbook: an xlsx or ods file is a zip archive, and this is none");
    return kStatusData;
  }
  // This also makes sure that target is set further down: only --all leaves it empty, and a CSV
  // never gets past here with it.
  if (line->has("--sheet") || line->has("--all"))
    return usage_error("import", "--sheet and --all are for a workbook, not a CSV", io);
  auto input = read_csv_input(source, options.input, io);
  // No input at all ends without a message from here; a CsvProblem, in contrast, still has to be
  // reported with its line.
  if (!input) return kStatusData;
  if (auto* p = std::get_if<CsvProblem>(&*input)) {
    report_error(io, source, p->line, p->message);
    return kStatusData;
  }
  const CsvInput& csv = std::get<CsvInput>(*input);
  if (csv.encoding_found)
    report_note(io, source, 0,
                "not UTF-8: read as " + std::string(encoding_name(csv.encoding)) + ", whose letters fit it better than those of " +
                    std::string(encoding_name(csv.encoding == TextEncoding::cp437 ? TextEncoding::windows_1252
                                                                                  : TextEncoding::cp437)) +
                    " (--encoding chooses)");
  std::vector<CsvProblem> warnings;
  auto values = read_values(csv, options, warnings);
  // The warnings come out before the problem is looked at, so those found ahead of the failing
  // field are shown as well.
  for (const CsvProblem& w : warnings) report_warning(io, source, w.line, w.message);
  if (auto* p = std::get_if<CsvProblem>(&values)) {
    report_error(io, source, p->line, p->message);
    return kStatusData;
  }
  const auto& rows = std::get<0>(values);
  auto columns = fit_columns(rows);
  if (auto* p = std::get_if<CsvProblem>(&columns)) {
    report_error(io, source, p->line, p->message);
    return kStatusData;
  }
  LoadedSheet sheet;
  // The records go through a loaded sheet and are written from its cells, the same way
  // import_workbook takes.
  load_into(sheet, worksheet(rows, std::get<0>(columns)));
  NoProgress none;
  return deliver(target->string(), write_worksheet_file(sheet.cells(), none), io) ? kStatusOk : kStatusData;
}
