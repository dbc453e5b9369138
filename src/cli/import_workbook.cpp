/*
 * Imports one or all worksheets of an xlsx or ods workbook, each into a worksheet file of its own.
 * import_command first asks starts_as_zip_archive whether the source is a workbook, then passes
 * its bytes to import_workbook, which checks the options, picks the sheets with chosen_sheets and
 * converts them one after the other. note_text words each note of a conversion and tells whether
 * --strict refuses the sheet for it. A sheet that fails does not stop the next ones; the exit
 * status remembers it.
 */
#include "cli/import_workbook.h"

#include <algorithm>
#include <fstream>

#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "engine/files/name_rule.h"
#include "engine/workbook/formula_translate.h"
#include "engine/workbook/workbook_import.h"
#include "engine/workbook_read/workbook_reader.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

// Names the cell both ways, so that it can be found in the worksheet file and in the spreadsheet.
std::string where(CellPosition at) {
  return cell_name(at.row, at.column) + " (" + spreadsheet_cell_name(at.row, at.column) + ")";
}

std::string column_where(int column) {
  return "column " + number_text(column) + " (" + spreadsheet_column_name(column) + ")";
}

// What a note says, and whether --strict refuses the sheet for it.
std::string note_text(const ImportNote& n, int columns, bool& refused) {
  // refused is reset on each call and set only for notes where a formula, a text or an error value
  // was replaced or shortened. Logical values, cells outside, numbers that do not fit and column
  // changes stay warnings even under --strict.
  refused = false;
  switch (n.kind) {
    case ImportNote::Kind::as_value:
      refused = true;
      return where(n.at) + ": the formula =" + n.formula + " comes in as its value: " + n.detail;
    case ImportNote::Kind::text_result:
      refused = true;
      return where(n.at) + ": the formula =" + n.formula + " gives a text: it comes in as that text";
    case ImportNote::Kind::error_value:
      refused = true;
      if (!n.formula.empty())
        return where(n.at) + ": the formula =" + n.formula + " gives the error value " + n.detail +
               ": it comes in as that text";
      return where(n.at) + ": the error value " + n.detail + " comes in as a text";
    case ImportNote::Kind::logical:
      return where(n.at) + ": a logical value comes in as the number 0 or 1";
    case ImportNote::Kind::outside:
      // The row is tested first, so a cell beyond both limits is reported for its row alone. The
      // columns are those of the imported sheet, not a fixed number.
      if (n.at.row > kLastRow) return "cell " + spreadsheet_cell_name(n.at.row, n.at.column) + " lies beyond row 99: left out";
      return "cell " + spreadsheet_cell_name(n.at.row, n.at.column) + " lies beyond the sheet's " + number_text(columns) +
             " columns: left out";
    case ImportNote::Kind::stand_in:
      refused = true;
      return where(n.at) + ": " + n.detail;
    case ImportNote::Kind::cut:
      refused = true;
      return where(n.at) + ": a text of " + n.detail + " cut to its column";
    case ImportNote::Kind::does_not_fit:
      return where(n.at) + ": the number does not fit its column: it shows its last digits";
    case ImportNote::Kind::decimals: return column_where(n.at.column) + ": " + n.detail;
    case ImportNote::Kind::widened: return column_where(n.at.column) + ": " + n.detail;
  }
  return {};
}

// A worksheet's name under the name rule: upper case, each character the
// rule does not allow a "_", at most eight.
std::string rule_name(const std::string& sheet_name, int number) {
  // Code page 437 has one byte per character, so the loop can test byte by byte and the cut to
  // eight cannot split a letter.
  std::string name = cp437_upper(cp437(sheet_name));
  for (char& c : name) {
    std::string one(1, c);
    if (name_check(one) != 2) c = '_';
  }
  if (name.size() > 8) name.resize(8);
  if (name.find_first_not_of('_') == std::string::npos) name = "SHEET" + number_text(number);
  return name;
}

// Holds positions in the list of importable sheets, counting from 0. A problem that is not empty
// means nothing was chosen.
struct Choice {
  std::vector<size_t> sheets;
  std::string problem;
};

Choice chosen_sheets(const std::vector<ImportableSheet>& sheets, const Arguments& line) {
  if (line.has("--all")) {
    Choice all;
    for (size_t i = 0; i < sheets.size(); ++i) all.sheets.push_back(i);
    return all;
  }
  auto given = line.value("--sheet");
  // Without --sheet the first worksheet is taken, which is why the caller has to refuse an empty
  // list beforehand.
  if (!given) return {{0}, {}};
  // A number wins over a name: in a workbook of three sheets "--sheet 2" takes the second, even
  // when another one is called "2".
  if (auto n = whole_number_argument(*given, 1, static_cast<int>(sheets.size())))
    return {{static_cast<size_t>(*n - 1)}, {}};
  // The first round looks for the exact name in all sheets, the second ignores case. With sheets
  // "Data" and "data", "--sheet data" therefore finds the second one and not the first that is
  // similar.
  for (auto fold : {false, true})
    for (size_t i = 0; i < sheets.size(); ++i) {
      std::string a = sheets[i].sheet->name, b = *given;
      if (fold) a = cp437_upper(cp437(a)), b = cp437_upper(cp437(b));
      if (a == b) return {{i}, {}};
    }
  std::string names;
  for (size_t i = 0; i < sheets.size(); ++i) names += (i ? ", " : "") + number_text(static_cast<long>(i) + 1) + " '" + sheets[i].sheet->name + "'";
  return {{}, "no worksheet '" + *given + "' in the workbook; it has " + names};
}

}  // namespace

bool starts_as_zip_archive(const std::string& source) {
  // A FIFO or a device would lose the bytes looked at: they are a CSV.
  std::error_code ec;
  if (source == kStandardStream || !fs::is_regular_file(found_file(source), ec)) return false;
  std::ifstream in(found_file(source), std::ios::binary);
  char head[4] = {};
  in.read(head, sizeof head);
  // A file shorter than four bytes is no workbook; it goes on as a CSV.
  return in.gcount() == sizeof head && is_zip_archive(std::string_view(head, sizeof head));
}

int import_workbook(const std::string& source, std::string_view bytes, const Arguments& line,
                    const std::optional<fs::path>& target, ToolOutput& io) {
  for (std::string_view csv_only : {"--delimiter", "--decimal-comma", "--encoding"})
    if (line.has(csv_only)) return usage_error("import", std::string(csv_only) + " is for a CSV, not a workbook", io);
  if (line.has("--all") && line.has("--sheet")) return usage_error("import", "give --sheet or --all, not both", io);
  auto output = line.value("-o");
  // Without a target the command was given --all: -o is then a directory, or the current one when
  // -o is missing.
  fs::path directory = output && !target ? fs::path(*output) : fs::path(".");
  std::error_code ec;
  // Checked before the workbook is read, so a wrong directory ends the command with no file
  // written.
  if (!target && !fs::is_directory(directory, ec))
    return usage_error("import", "with --all, -o names the directory for the worksheet files", io);

  std::string error;
  auto book = read_workbook(bytes, error);
  if (!book) {
    report_error(io, source, 0, error);
    return kStatusData;
  }
  std::vector<ImportableSheet> sheets = importable_sheets(*book);
  if (sheets.empty()) {
    report_error(io, source, 0, "the workbook holds no worksheet");
    return kStatusData;
  }
  Choice choice = chosen_sheets(sheets, line);
  if (!choice.problem.empty()) return usage_error("import", choice.problem, io);

  // Only ever goes from good to bad: a later sheet that succeeds does not hide an earlier failure.
  int status = kStatusOk;
  std::vector<std::string> used_names;
  for (size_t index : choice.sheets) {
    const ImportableSheet& s = sheets[index];
    const std::string prefix = choice.sheets.size() > 1 || sheets.size() > 1 ? "sheet '" + s.sheet->name + "', " : "";
    ImportedSheet imported = import_sheet(s);
    const int columns = static_cast<int>(imported.file.columns.size());
    bool refuse = false;
    for (const ImportNote& n : imported.notes) {
      bool strict_refuses = false;
      std::string text = note_text(n, columns, strict_refuses);
      if (strict_refuses && line.has("--strict")) {
        report_error(io, source, 0, prefix + text);
        refuse = true;
      } else {
        report_warning(io, source, 0, prefix + text);
      }
    }
    if (imported.outside > imported.notes.size())
      report_warning(io, source, 0, prefix + number_text(static_cast<long>(imported.outside)) + " cells in all lie outside the sheet");
    // Cells left out fail the command but not the sheet, whose file is still written with the
    // rest.
    if (imported.outside > 0) status = kStatusData;
    if (imported.formulas > 0)
      io.err += source + ": " + prefix + number_text(imported.translated) + " of " + number_text(imported.formulas) +
                " formulas came in as formulas\n";
    // Comes after the loop over the notes, so --strict lists every reason for a sheet and not just
    // the first. The sheet is skipped before a name is chosen and takes none from the others.
    if (refuse) {
      report_error(io, source, 0, prefix + "--strict: nothing written");
      status = kStatusData;
      continue;
    }
    fs::path file = *target;
    if (!target) {
      std::string name = rule_name(s.sheet->name, static_cast<int>(index) + 1);
      // Cutting to six leaves room for "-" and a digit within the eight allowed. Three sheets that
      // all give QUARTER1 become QUARTER1, QUARTE-2 and QUARTE-3. Without this a later sheet would
      // get the file name of an earlier one.
      for (int n = 2; std::find(used_names.begin(), used_names.end(), name) != used_names.end(); ++n)
        name = name.substr(0, std::min<size_t>(name.size(), 6)) + "-" + number_text(n);
      used_names.push_back(name);
      file = directory / (cp437_to_utf8(name) + ".CAL");
    }
    LoadedSheet loaded;
    load_into(loaded, imported.file);
    NoProgress none;
    if (!deliver(file.string(), write_worksheet_file(loaded.cells(), none), io)) status = kStatusData;
  }
  return status;
}
