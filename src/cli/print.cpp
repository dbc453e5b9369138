// print: what the printer receives from the print command.
#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "platform/printer.h"
#include "engine/print/print_lines.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool print FILE.CAL... [--break ROW] [-o FILE] [--utf8]\n"
    "                              [--config ZELLWERK.CFG] [--recalc]\n"
    "\n"
    "Writes the bytes the program's print command sends to the printer: rows 1\n"
    "to the page-break row, each row that shows anything as two blanks and the\n"
    "cells side by side, every other as an empty line, all ending in CR LF;\n"
    "then, when a later row shows anything, the rows after it to 99. With form\n"
    "feeds switched on in ZELLWERK.CFG each part ends in one. The page-break\n"
    "row and the form feeds come from ZELLWERK.CFG in the current directory,\n"
    "as for the program, or from the file given; without one the sheet prints\n"
    "in one part without form feeds. Several files print one after the other.\n"
    "\n"
    "  --break ROW  the page-break row, 10 to 99 (99: no break)\n"
    "  -o FILE      write to FILE instead of standard output; with one FILE\n"
    "               only (several files make one output only with export --xlsx)\n"
    "  --utf8       UTF-8 instead of the printer's code page 437, as a printer\n"
    "               port that is a command receives it\n"
    "  --config F   the settings file to read\n"
    "  --recalc     recalculate the sheet once first\n"
    "  --help       show this text\n";

constexpr KnownOption kOptions[] = {{"--break", true}, {"-o", true},     {"--utf8"},
                                   {"--config", true}, {"--recalc"}, {"--help"}};

// The row of --break, nothing without one; a wrong one is -1.
std::optional<int> page_row(const Arguments& line) {
  // No option and a wrong option must stay apart: nothing lets the configured row apply, -1 makes
  // option_problem refuse the command. "--break 40" gives 40, "--break 5" lies below 10 and gives
  // -1.
  auto text = line.value("--break");
  if (!text) return std::nullopt;
  return whole_number_argument(*text, 10, kNoPageBreak).value_or(-1);
}

// The settings come from the configuration read once for all the files.
int print_file(const std::string& file, const Arguments& line, const ToolState& configured, ToolOutput& io) {
  auto sheet = load_sheet(file, io);
  if (!sheet) return kStatusData;
  ToolState& s = sheet->state;
  // load_sheet returns a sheet in a fresh workbook that knows nothing of ZELLWERK.CFG, so the
  // settings read beforehand are copied in for each file.
  s.settings = configured.settings;
  s.colours = configured.colours;
  if (line.has("--recalc") && !recalculate_sheet(*sheet, 1, io, "nothing printed")) return kStatusData;

  std::string bytes;
  // --break wins over the configured row. The -1 of a wrong --break does not get this far, since
  // print_command asks option_problem first. Form feeds need exactly 'J'; the 'N' set when there
  // is no configuration leaves them out.
  for (const std::string& part :
       print_parts(s.working, page_row(line).value_or(s.settings.page_row), s.settings.form_feed == 'J'))
    bytes += part;
  // The parts are joined first and converted once as a whole; without --utf8 the bytes go out as
  // print_parts made them.
  if (line.has("--utf8")) bytes = printer_utf8(bytes);
  return deliver(line.value("-o"), bytes, io) ? kStatusOk : kStatusData;
}

std::string option_problem(const Arguments& line) {
  // An absent option compares unequal to -1 and so counts as no problem. The empty text means that
  // the command may go on.
  return page_row(line) == -1 ? "--break takes a row from 10 to 99" : "";
}

}  // namespace

int print_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("print", args, kOptions, kHelp, io, status, FileCount::many);
  if (!line) return status;
  // Checked before the configuration or a sheet is read, so a wrong --break is a usage error and
  // prints nothing, not even for the first of several files.
  if (std::string problem = option_problem(*line); !problem.empty()) return usage_error("print", problem, io);
  // Read once here and not per file: warnings about rejected entries then appear once, however
  // many files are printed, and an unreadable configuration ends the command before the first
  // sheet.
  ToolState configured;
  if (!read_tool_configuration(configured, line->value("--config"), io)) return kStatusData;
  // The lambda holds configured by reference, which is valid because the calls happen while this
  // function is still running.
  return for_each_file(
      *line,
      [&configured](const std::string& file, const Arguments& l, ToolOutput& out) {
        return print_file(file, l, configured, out);
      },
      io);
}
