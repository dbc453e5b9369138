// export: the sheet's values for other programs, or its own text export.
#include <algorithm>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/sheet_file.h"
#include "engine/files/text_export.h"
#include "platform/cp437.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool export FILE.CAL... --csv|--tsv|--txt [-o OUT] [--recalc]\n"
    "                                  [--delimiter C] [--decimal-comma]\n"
    "       zellwerk-tool export FILE.CAL... --xlsx [-o OUT] [--recalc]\n"
    "\n"
    "Writes the sheet's values, rows 1 up to the last row that shows anything,\n"
    "every used column; several files one after the other:\n"
    "\n"
    "  --csv            RFC 4180 CSV in UTF-8, records ending in CR LF: texts\n"
    "                   without their trailing blanks, numbers and formula\n"
    "                   results as shown, with \".\" as the decimal point; a\n"
    "                   formula not calculated yet gives an empty field\n"
    "  --tsv            the same values separated by tabs, lines ending in a\n"
    "                   line feed\n"
    "  --txt            the program's own text export, byte for byte (code page\n"
    "                   437, CR LF)\n"
    "  --xlsx           a spreadsheet workbook whose formulas stay formulas, one\n"
    "                   worksheet per file ('export --xlsx --help' tells more)\n"
    "  --delimiter C    the separator of --csv instead of \",\": one character,\n"
    "                   or \"tab\"\n"
    "  --decimal-comma  numbers with \",\" as the decimal point; --csv then\n"
    "                   separates with \";\" unless --delimiter says otherwise\n"
    "  -o OUT           write to OUT instead of standard output (\"-\"); with\n"
    "                   one FILE only, as several files make one OUT only with\n"
    "                   --xlsx\n"
    "  --recalc         recalculate the sheet once first\n"
    "  --help           show this text\n";

// A true marks an option that takes a value. --xlsx is absent because export_command hands such a
// line to export_xlsx_command before these options are used.
constexpr KnownOption kOptions[] = {{"--csv"},      {"--tsv"},           {"--txt"},           {"-o", true},
                                   {"--recalc"},   {"--delimiter", true}, {"--decimal-comma"}, {"--help"}};

// How --csv and --tsv write their values.
struct ValueFormat {
  // Decides more than the separator: CSV quotes fields where needed and ends records in CR LF, TSV
  // writes the values as they are and ends lines in LF.
  bool csv = true;
  char separator = ',';
  bool decimal_comma = false;
};

ValueFormat value_format(const Arguments& line) {
  ValueFormat format;
  format.csv = line.has("--csv");
  format.decimal_comma = line.has("--decimal-comma");
  // With --tsv the tab stands whatever --delimiter says. option_problem has refused an unusable
  // --delimiter before any file is worked on, so value_or below only unwraps the character.
  format.separator = !format.csv ? '\t' : format.decimal_comma ? ';' : ',';
  if (auto given = line.value("--delimiter"); given && format.csv)
    format.separator = separator_argument(*given).value_or(format.separator);
  return format;
}

// What a cell shows as a value: a text without its trailing blanks; a
// number or a formula's result without its lead character and the blanks
// around it. A formula that was never calculated shows only dots.
std::string shown_value(const Cell& cell) {
  const std::string& d = cell.display;
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
  // is empty.
  if (cell.formula == kTextTag) return d.substr(0, d.find_last_not_of(' ') + 1);
  // The size is checked first because substr(1) throws on an empty view. A display of "= 12.50 "
  // loses its first character, then the blanks, and gives "12.50".
  std::string_view number = d.size() > 1 ? std::string_view(d).substr(1) : std::string_view();
  size_t first = number.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  number = number.substr(first, number.find_last_not_of(' ') - first + 1);
  // Only a value made of nothing but dots becomes empty; ".50" is kept.
  if (number.find_first_not_of('.') == std::string_view::npos) return "";
  return std::string(number);
}

// The rows the text export writes: up to the last one that shows anything.
int exported_rows(const CellSet& set) {
  // Runs the whole text export and counts its line feeds, so --csv and --tsv end at the same row
  // as --txt.
  NoProgress none;
  std::string exported = text_export(set, none);
  return static_cast<int>(std::count(exported.begin(), exported.end(), '\n'));
}

// Each row gets a field for every used column, empty ones included, so all records have the same
// number of fields.
std::string values(const CellSet& set, const ValueFormat& format) {
  const int used = used_columns(set);
  const int rows = exported_rows(set);
  std::string out;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= used; ++c) {
      if (c > 1) out += format.separator;
      const Cell& cell = set.at(r, c);
      std::string value = cp437_to_utf8(shown_value(cell));
      // Must come before csv_field: with "," given as the separator, 1.5 becomes 1,5 and is then
      // quoted as one field. A text keeps its dots.
      if (format.decimal_comma && cell.formula != kTextTag) std::replace(value.begin(), value.end(), '.', ',');
      out += format.csv ? csv_field(value, format.separator) : value;
    }
    out += format.csv ? "\r\n" : "\n";
  }
  return out;
}

// for_each_file may run this in several threads at once, so it works only on its own sheet and the
// io it is given. A failed load or recalculation returns before deliver, so that file gets no
// output.
int export_file(const std::string& file, const Arguments& line, ToolOutput& io) {
  auto sheet = load_sheet(file, io);
  if (!sheet) return kStatusData;
  if (line.has("--recalc") && !recalculate_sheet(*sheet, 1, io, "nothing exported")) return kStatusData;
  NoProgress none;
  std::string bytes = line.has("--txt") ? text_export(sheet->cells(), none) : values(sheet->cells(), value_format(line));
  return deliver(line.value("-o"), bytes, io) ? kStatusOk : kStatusData;
}

std::string option_problem(const Arguments& line) {
  // Each option present adds 1: none gives 0, --csv with --tsv gives 2, and both are refused.
  if (line.has("--csv") + line.has("--tsv") + line.has("--txt") != 1) return "give one of --csv, --tsv, --txt and --xlsx";
  // Checked with --tsv and --txt too, although only --csv uses the separator.
  if (auto given = line.value("--delimiter"); given && !separator_argument(*given))
    return std::string(kSeparatorArgumentError);
  return "";
}

}  // namespace

int export_command(CommandArgs args, ToolOutput& io) {
  // Looked for before any parsing, because export_xlsx_command has its own options and help, and
  // accepts one -o for several files, which files_command refuses.
  if (std::find(args.begin(), args.end(), "--xlsx") != args.end()) return export_xlsx_command(args, io);
  return files_command("export", args, kOptions, kHelp, export_file, io, option_problem);
}
