// recalc: the calculate command's pass, and the sheet saved again.
#include "cli/commands.h"
#include "cli/sheet_file.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool recalc FILE.CAL [-o OUT.CAL] [--passes N]\n"
    "\n"
    "Recalculates the sheet as the program's calculate command does: one pass\n"
    "over rows 1 to 99, each row left to right, every formula reading the\n"
    "results shown before it. The sheet is written back in the worksheet\n"
    "format, or to OUT.CAL. A formula entry that holds FEHLER stops the pass;\n"
    "its cell is reported, the exit status is 1 and nothing is written.\n"
    "\n"
    "  -o OUT.CAL   write here instead of over FILE.CAL\n"
    "  --passes N   N passes (1 to 9999), for formulas that refer to cells\n"
    "               later in reading order; 1 without it\n"
    "  --help       show this text\n";

constexpr KnownOption kOptions[] = {{"-o", true}, {"--passes", true}, {"--help"}};

}  // namespace

int recalc_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("recalc", args, kOptions, kHelp, io, status);
  if (!line) return status;
  int passes = 1;
  if (auto text = line->value("--passes")) {
    auto n = whole_number_argument(*text, 1, 9999);
    if (!n) return usage_error("recalc", "--passes takes a number from 1 to 9999", io);
    passes = *n;
  }
  auto sheet = load_sheet(line->files[0], io);
  if (!sheet) return kStatusData;
  if (!recalculate_sheet(*sheet, passes, io, "nothing written")) return kStatusData;
  NoProgress none;
  std::string target = line->value("-o").value_or(line->files[0]);
  return write_bytes(target, write_worksheet_file(sheet->cells(), none), io) ? kStatusOk : kStatusData;
}
