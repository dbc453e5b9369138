// recalc: the calculate command's pass, and the sheet saved again.
#include "cli/commands.h"
#include "cli/sheet_file.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool recalc FILE.CAL... [-o OUT.CAL] [--passes N]\n"
    "\n"
    "Recalculates the sheet as the program's calculate command does: one pass\n"
    "over rows 1 to 99, each row left to right, every formula reading the\n"
    "results shown before it. The sheet is written back in the worksheet\n"
    "format, or to OUT.CAL. A formula entry that holds FEHLER stops the pass;\n"
    "its cell is reported, the exit status is 1 and nothing is written.\n"
    "Several files are each recalculated as if alone; \"-\" reads standard\n"
    "input and writes the sheet to standard output.\n"
    "\n"
    "  -o OUT.CAL   write here instead of over FILE.CAL (\"-\": standard output);\n"
    "               with one FILE only (several files make one output only with\n"
    "               export --xlsx)\n"
    "  --passes N   N passes (1 to 9999), for formulas that refer to cells\n"
    "               later in reading order; 1 without it\n"
    "  --help       show this text\n";

constexpr KnownOption kOptions[] = {{"-o", true}, {"--passes", true}, {"--help"}};

std::optional<int> passes(const Arguments& line) {
  auto text = line.value("--passes");
  // Nothing means a refused number here, unlike page_row of the print command, where it means that
  // the option is absent. Without --passes the result is 1; "--passes 3" gives 3, "--passes 0"
  // gives nothing.
  return text ? whole_number_argument(*text, 1, 9999) : 1;
}

int recalc_file(const std::string& file, const Arguments& line, ToolOutput& io) {
  auto sheet = load_sheet(file, io);
  if (!sheet) return kStatusData;
  // The dereference needs a number that option_problem has accepted. When a pass stops, the
  // function leaves before deliver, so the target is not touched.
  if (!recalculate_sheet(*sheet, *passes(line), io, "nothing written")) return kStatusData;
  NoProgress none;
  // sheet->file is the name after load_sheet has resolved it, so KASSE read as KASSE.CAL is also
  // written back to KASSE.CAL. For standard input it is "-", which sends the result to standard
  // output.
  std::string target = line.value("-o").value_or(sheet->file);
  return deliver(target, write_worksheet_file(sheet->cells(), none), io) ? kStatusOk : kStatusData;
}

std::string option_problem(const Arguments& line) {
  return passes(line) ? "" : "--passes takes a number from 1 to 9999";
}

}  // namespace

// recalc_file and option_problem are handed over as callbacks; the option check belongs before the
// first file, because recalc_file dereferences passes() without a test.
int recalc_command(CommandArgs args, ToolOutput& io) {
  return files_command("recalc", args, kOptions, kHelp, recalc_file, io, option_problem);
}
