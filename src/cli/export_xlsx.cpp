// export --xlsx: worksheet files as one spreadsheet workbook whose formulas
// stay formulas.
#include <filesystem>
#include <memory>
#include <vector>

#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "engine/workbook_io/workbook_export.h"
#include "engine/workbook/workbook_plan.h"
#include "platform/gcc_restrict.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool export FILE.CAL... --xlsx [-o OUT] [--recalc]\n"
    "\n"
    "Writes an Office Open XML workbook (.xlsx) with one worksheet per file,\n"
    "named after it: texts in Unicode, numbers with their column's decimal\n"
    "places, the column widths, and every formula as a spreadsheet formula that\n"
    "computes what the program computes (left to right, each cell read as it\n"
    "shows, the result rounded as its cell shows it), with the result the file\n"
    "shows stored beside it. Said on standard error: a formula that reads a\n"
    "formula cell calculated after it (the program reads its previous result,\n"
    "the spreadsheet its new one); a result that does not fit its cell and a\n"
    "formula the formula check refuses (their values are written); a formula\n"
    "with FEHLER (an error value, #REF!, with the formula in a comment).\n"
    "\n"
    "  -o OUT     write to OUT instead of standard output\n"
    "  --recalc   recalculate every sheet once first\n"
    "  --help     show this text\n";

constexpr KnownOption kOptions[] = {{"--xlsx"}, {"--csv"}, {"--tsv"}, {"--txt"},
                                    {"-o", true}, {"--recalc"}, {"--help"}};

// "cell 5,1", or "cells 5,1 6,1 7,1 and 12 more".
std::string later_cells(const std::vector<CellPosition>& cells) {
  constexpr size_t kNamed = 3;
  if (cells.size() == 1) return cell_name(cells[0].row, cells[0].column);
  std::string out = "cells";
  GCC12_RESTRICT_FALSE_POSITIVE_BEGIN
  for (size_t i = 0; i < cells.size() && i < kNamed; ++i)
    out += " " + number_text(cells[i].row) + "," + number_text(cells[i].column);
  GCC12_RESTRICT_FALSE_POSITIVE_END
  if (cells.size() > kNamed) out += " and " + number_text(static_cast<long>(cells.size() - kNamed)) + " more";
  return out;
}

void report_notes(const LoadedSheet& sheet, const WorksheetPlan& plan, ToolOutput& io) {
  for (const WorkbookNote& note : plan.notes) {
    const std::string cell = cell_name(note.at.row, note.at.column);
    std::string message;
    switch (note.kind) {
      case WorkbookNote::Kind::reads_later:
        message = cell + " reads " + later_cells(note.later) +
                  (note.later.size() == 1 ? ", which is calculated after it: the program reads its previous result, "
                                            "the workbook its new one"
                                          : ", which are calculated after it: the program reads their previous "
                                            "results, the workbook their new ones");
        break;
      case WorkbookNote::Kind::not_translated:
        message = cell + ": the formula check refuses the formula: its value is written";
        break;
      case WorkbookNote::Kind::does_not_fit:
        message = cell + ": the result does not fit its cell: the value it shows is written";
        break;
      case WorkbookNote::Kind::error_mark:
        message = cell + ": the formula entry holds FEHLER: written as the error value #REF!, the formula in a comment";
        break;
    }
    report_warning(io, sheet.file, sheet.formula_line(note.at.row, note.at.column), message);
  }
}

}  // namespace

int export_xlsx_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("export", args, kOptions, kHelp, io, status, FileCount::many_into_one);
  if (!line) return status;
  if (line->has("--csv") || line->has("--tsv") || line->has("--txt"))
    return usage_error("export", "give one of --csv, --tsv, --txt and --xlsx", io);

  std::vector<std::unique_ptr<LoadedSheet>> sheets;
  std::vector<std::string> stems;
  for (const std::string& file : line->files) {
    auto sheet = load_sheet(file, io);
    if (!sheet) return kStatusData;
    if (line->has("--recalc") && !recalculate_sheet(*sheet, 1, io, "nothing exported")) return kStatusData;
    stems.push_back(std::filesystem::path(file).stem().string());
    sheets.push_back(std::move(sheet));
  }
  std::vector<std::string> names = worksheet_names(stems);
  std::vector<WorksheetPlan> plans;
  for (size_t i = 0; i < sheets.size(); ++i) {
    plans.push_back(plan_worksheet(sheets[i]->cells(), names[i]));
    report_notes(*sheets[i], plans.back(), io);
  }
  WorkbookBytes workbook = workbook_bytes(plans);
  if (!workbook.bytes) {
    report_tool_error(io, workbook.error);
    return kStatusData;
  }
  return deliver(line->value("-o"), *workbook.bytes, io) ? kStatusOk : kStatusData;
}
