// check: a worksheet file judged as the load command reads it.
#include <algorithm>

#include "cli/commands.h"
#include "cli/sheet_file.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool check FILE.CAL...\n"
    "\n"
    "Reads the file as the program's load command does and explains, with its\n"
    "line, each problem: what makes the program refuse the file, records it\n"
    "drops or cuts short, text it ignores, and numbers that no longer fit\n"
    "their columns. The exit status is 0 only for a file without problems;\n"
    "then one line on standard output tells what the file holds. Several files\n"
    "are each judged as if alone; the exit status is the worst of them.\n"
    "\n"
    "  --help  show this text\n";

constexpr KnownOption kOptions[] = {{"--help"}};

// Gathers the reader's problems and the cells that do not fit in one list before it prints, so
// that both kinds come out merged by line. A single entry is enough for kStatusData and leaves out
// the summary.
int check_file(const std::string& file, const Arguments&, ToolOutput& io) {
  auto sheet = load_sheet(file, io, true);
  if (!sheet) return kStatusData;

  std::vector<std::pair<int, std::string>> problems;
  for (const FileProblem& p : sheet->report.problems) problems.emplace_back(p.line, problem_text(p, sheet->file_columns));
  // These cells come from the loaded sheet, not from the reader's report, so display_line supplies
  // the line to sort by.
  for (auto [r, c] : sheet->unfit) {
    const Column& col = sheet->cells().columns[c];
    problems.emplace_back(sheet->display_line(r, c),
                          "cell " + number_text(r) + "," + number_text(c) + ": the number does not fit its column (" +
                              number_text(col.width) + " wide, " + number_text(col.decimals) +
                              " decimals): the program shows ≈ and its last digits");
  }
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, message] : problems) report_error(io, sheet->file, at, message);
  if (!problems.empty()) return kStatusData;

  io.out += sheet->file + ": a worksheet file of " + number_text(sheet->file_columns) + " columns, " +
            number_text(static_cast<long>(sheet->report.display_lines.size())) + " display and " +
            number_text(static_cast<long>(sheet->report.formula_lines.size())) + " formula records\n";
  return kStatusOk;
}

}  // namespace

// check_file may run on several threads at once, so it must write only to the io it is handed.
int check_command(CommandArgs args, ToolOutput& io) { return files_command("check", args, kOptions, kHelp, check_file, io); }
