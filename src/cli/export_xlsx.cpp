// export --xlsx: worksheet files as one spreadsheet workbook whose formulas
// stay formulas.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "engine/workbook_io/workbook_export.h"
#include "engine/workbook/workbook_plan.h"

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
    "the spreadsheet its new one); a result that does not fit its cell or is\n"
    "no number (a division by zero): the formula is kept, and the warning says\n"
    "what a spreadsheet shows there (its full value, #DIV/0!); a formula the\n"
    "formula check refuses (dropped: the value the cell shows is written); a\n"
    "formula with FEHLER (an error value, #REF!, with the formula in a\n"
    "comment). --recalc never turns a formula into a value.\n"
    "\n"
    "  -o OUT     write to OUT instead of standard output: one workbook of all\n"
    "             the files, the one output -o takes for several files\n"
    "  --recalc   recalculate every sheet once first\n"
    "  --help     show this text\n";

// --csv, --tsv and --txt are listed although this command refuses them: as known options they get
// through command_line to the check that answers with the message about choosing one.
constexpr KnownOption kOptions[] = {{"--xlsx"}, {"--csv"}, {"--tsv"}, {"--txt"},
                                    {"-o", true}, {"--recalc"}, {"--help"}};

// "cell 5,1", or "cells 5,1 6,1 7,1 and 12 more".
std::string later_cells(const std::vector<CellPosition>& cells) {
  constexpr size_t kNamed = 3;
  if (cells.size() == 1) return cell_name(cells[0].row, cells[0].column);
  std::string out = "cells";
  for (size_t i = 0; i < cells.size() && i < kNamed; ++i)
    out += " " + number_text(cells[i].row) + "," + number_text(cells[i].column);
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
        message = cell + ": the formula check refuses the formula: the formula is dropped, the value it shows is written";
        break;
      case WorkbookNote::Kind::does_not_fit:
        if (note.shows == "#DIV/0!" || note.shows == "#NUM!")
          message = cell + ": the result is no number: the formula is kept, and a spreadsheet shows " +
                    note.shows + (note.shows == "#DIV/0!" ? " (a division by zero)" : " (an overflow or an invalid power)");
        else
          message = cell + ": the result does not fit its cell (it shows ≈): the formula is kept, and a spreadsheet shows " +
                    note.shows + " (### where its column is too narrow); formulas that read the cell compute with that, "
                    "not with the digits it shows";
        break;
      case WorkbookNote::Kind::error_mark:
        message = cell + ": the formula entry holds FEHLER: written as the error value #REF!, the formula in a comment";
        break;
    }
    report_warning(io, sheet.file, sheet.formula_line(note.at.row, note.at.column), message);
  }
}

// One file's worksheet, made in a thread of its own; said and written in
// the order of the files. No plan: the file cannot be exported.
struct SheetPart {
  ToolOutput io;
  std::optional<WorksheetPlan> plan;
};

void make_part(SheetPart& part, const std::string& file, std::string name, bool recalc) {
  auto sheet = load_sheet(file, part.io);
  if (!sheet) return;
  if (recalc && !recalculate_sheet(*sheet, 1, part.io, "nothing exported")) return;
  part.plan = plan_worksheet(sheet->cells(), std::move(name));
  report_notes(*sheet, *part.plan, part.io);
}

// The parts of files [first, first + count), one thread per core.
std::vector<SheetPart> make_parts(const Arguments& line, const std::vector<std::string>& names, size_t first,
                                  size_t count, const std::optional<std::string>& input) {
  std::vector<SheetPart> parts(count);
  for (size_t i = 0; i < count; ++i)
    if (line.files[first + i] == kStandardStream) parts[i].io.standard_input = input;
  std::atomic<size_t> next = 0;
  auto worker = [&] {
    for (size_t i; (i = next++) < count;)
      make_part(parts[i], line.files[first + i], names[first + i], line.has("--recalc"));
  };
  {
    std::vector<std::jthread> workers;
    for (size_t t = 1; t < count; ++t) workers.emplace_back(worker);
    worker();
  }
  return parts;
}

// Files are read and translated a handful at a time, one per core, the next
// handful while the last goes into the workbook: memory holds two handfuls
// of sheets however many files there are. Writing is the slow part: four
// cores translate faster than libxlsxwriter writes.
bool add_sheets(const Arguments& line, const std::vector<std::string>& names, WorkbookWriter& writer, ToolOutput& io) {
  const std::vector<std::string>& files = line.files;
  std::optional<std::string> input;
  if (std::find(files.begin(), files.end(), kStandardStream) != files.end()) input = standard_input(io);
  const size_t batch = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  auto handful = [&](size_t first) {
    return std::async(std::launch::async, make_parts, std::cref(line), std::cref(names), first,
                      std::min(batch, files.size() - first), std::cref(input));
  };
  std::future<std::vector<SheetPart>> coming = handful(0);
  for (size_t first = 0; first < files.size(); first += batch) {
    std::vector<SheetPart> parts = coming.get();
    if (first + batch < files.size()) coming = handful(first + batch);
    for (SheetPart& part : parts) {
      io.out += part.io.out;
      io.err += part.io.err;
      // A future left behind waits for its threads when it goes.
      if (!part.plan) return false;
      if (!writer.add(*part.plan)) return true;  // finish() says why
      part.plan.reset();
    }
  }
  return true;
}

// libxlsxwriter keeps a row array of 128 KiB for each worksheet until the
// workbook is closed, two worksheets a sheet (its own and its hidden
// entries). glibc's sliding threshold would soon take such blocks from the
// heap, zeroed and so resident; fixed at their size they stay mapped, and
// only the few pages a sheet's columns touch take memory.
void map_row_arrays() {
#if defined(M_MMAP_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int export_xlsx_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("export", args, kOptions, kHelp, io, status, FileCount::many_into_one);
  if (!line) return status;
  if (line->has("--csv") || line->has("--tsv") || line->has("--txt"))
    return usage_error("export", "give one of --csv, --tsv, --txt and --xlsx", io);

  std::vector<std::string> stems;
  for (const std::string& file : line->files) stems.push_back(std::filesystem::path(file).stem().string());
  const std::vector<std::string> names = worksheet_names(stems);
  const std::optional<std::string> output = line->value("-o");
  std::filesystem::path beside;
  if (output && *output != kStandardStream) {
    beside = std::filesystem::path(*output).parent_path();
    if (beside.empty()) beside = ".";
  }
  map_row_arrays();
  WorkbookWriter writer(beside);
  if (!add_sheets(*line, names, writer, io)) return kStatusData;
  WorkbookBytes workbook = writer.finish();
  for (const std::string& message : workbook.library_messages) report_tool_error(io, "libxlsxwriter: " + message);
  if (!workbook.bytes) {
    report_tool_error(io, workbook.error);
    return kStatusData;
  }
  return deliver(output, *workbook.bytes, io) ? kStatusOk : kStatusData;
}
