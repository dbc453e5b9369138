// export: the sheet's values for other programs, or its own text export.
#include <algorithm>

#include "cli/commands.h"
#include "cli/csv.h"
#include "cli/sheet_file.h"
#include "engine/files/text_export.h"
#include "platform/cp437.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool export FILE.CAL --csv|--tsv|--txt [-o OUT] [--recalc]\n"
    "       zellwerk-tool export FILE.CAL... --xlsx [-o OUT] [--recalc]\n"
    "\n"
    "Writes the sheet's values, rows 1 up to the last row that shows anything,\n"
    "every used column:\n"
    "\n"
    "  --csv      RFC 4180 CSV in UTF-8, records ending in CR LF: texts without\n"
    "             their trailing blanks, numbers and formula results as shown,\n"
    "             with \".\" as the decimal point; a formula not calculated yet\n"
    "             gives an empty field\n"
    "  --tsv      the same values separated by tabs, lines ending in a line feed\n"
    "  --txt      the program's own text export, byte for byte (code page 437,\n"
    "             CR LF)\n"
    "  --xlsx     a spreadsheet workbook whose formulas stay formulas, one\n"
    "             worksheet per file ('export --xlsx --help' tells more)\n"
    "  -o OUT     write to OUT instead of standard output\n"
    "  --recalc   recalculate the sheet once first\n"
    "  --help     show this text\n";

constexpr KnownOption kOptions[] = {{"--csv"}, {"--tsv"}, {"--txt"}, {"-o", true}, {"--recalc"}, {"--help"}};

// What a cell shows as a value: a text without its trailing blanks; a
// number or a formula's result without its lead character and the blanks
// around it. A formula that was never calculated shows only dots.
std::string shown_value(const Cell& cell) {
  const std::string& d = cell.display;
  if (cell.formula == kTextTag) return d.substr(0, d.find_last_not_of(' ') + 1);
  std::string_view number = d.size() > 1 ? std::string_view(d).substr(1) : std::string_view();
  size_t first = number.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  number = number.substr(first, number.find_last_not_of(' ') - first + 1);
  if (number.find_first_not_of('.') == std::string_view::npos) return "";
  return std::string(number);
}

// The rows the text export writes: up to the last one that shows anything.
int exported_rows(const CellSet& set) {
  NoProgress none;
  std::string exported = text_export(set, none);
  return static_cast<int>(std::count(exported.begin(), exported.end(), '\n'));
}

std::string values(const CellSet& set, bool csv) {
  const int used = used_columns(set);
  const int rows = exported_rows(set);
  std::string out;
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= used; ++c) {
      if (c > 1) out += csv ? ',' : '\t';
      std::string value = cp437_to_utf8(shown_value(set.at(r, c)));
      out += csv ? csv_field(value) : value;
    }
    out += csv ? "\r\n" : "\n";
  }
  return out;
}

}  // namespace

int export_command(CommandArgs args, ToolOutput& io) {
  if (std::find(args.begin(), args.end(), "--xlsx") != args.end()) return export_xlsx_command(args, io);
  int status = kStatusOk;
  auto line = command_line("export", args, kOptions, kHelp, io, status);
  if (!line) return status;
  int formats = line->has("--csv") + line->has("--tsv") + line->has("--txt");
  if (formats != 1) return usage_error("export", "give one of --csv, --tsv, --txt and --xlsx", io);
  auto sheet = load_sheet(line->files[0], io);
  if (!sheet) return kStatusData;
  if (line->has("--recalc") && !recalculate_sheet(*sheet, 1, io, "nothing exported")) return kStatusData;
  NoProgress none;
  std::string bytes = line->has("--txt") ? text_export(sheet->cells(), none) : values(sheet->cells(), line->has("--csv"));
  return deliver(line->value("-o"), bytes, io) ? kStatusOk : kStatusData;
}
