/*
 * Dispatches a command line to one subcommand. One table holds each command's name, summary and
 * handler, and both the usage text and the lookup walk it, so a new entry shows up in both. A
 * handler gets the arguments after its name, and its return value becomes the exit status.
 */
#include "cli/tool.h"

#include <span>

#include "cli/commands.h"

namespace {

struct Command {
  std::string_view name;
  std::string_view summary;
  int (*run)(CommandArgs, ToolOutput&);
};

constexpr Command kCommands[] = {
    {"show", "the sheet as its text export shows it, in UTF-8", show_command},
    {"recalc", "recalculate and write the sheet back", recalc_command},
    {"export", "the values as CSV or TSV, the text export, or an .xlsx workbook", export_command},
    {"import", "a CSV of texts and numbers as a worksheet file", import_command},
    {"preview", "the print preview's page as a PNG", preview_command},
    {"print", "the printer output", print_command},
    {"check", "explain what is wrong with a worksheet file", check_command},
};

std::string overview() {
  std::string out =
      "usage: zellwerk-tool COMMAND FILE... [OPTIONS]\n"
      "\n"
      "ZELLWERK's worksheet files (NAME.CAL) without a terminal, through the\n"
      "same code as the program. show, recalc, export, print and check take\n"
      "several files; \"-\" is standard input as FILE, standard output for -o:\n"
      "\n";
  for (const Command& c : kCommands) {
    std::string name(c.name);
    // Pads every name to ten places so that the summaries line up: "show" gets six blanks. A name
    // longer than ten would be cut here.
    name.resize(10, ' ');
    out += "  " + name + std::string(c.summary) + "\n";
  }
  out +=
      "\n"
      "'zellwerk-tool COMMAND --help' tells more, 'zellwerk-tool --version' the\n"
      "version. Exit status: 0 success, 1 a problem in the data or with a file,\n"
      "2 a wrong command line.\n";
  return out;
}

}  // namespace

int run_tool(const std::vector<std::string>& args, ToolOutput& io) {
  // Without a command the usage is an error, status 2 on the error text; asked for with --help the
  // same text is normal output.
  if (args.empty()) {
    io.err += overview();
    return kStatusUsage;
  }
  const std::string& name = args[0];
  if (name == "--help" || name == "-h" || name == "help") {
    io.out += overview();
    return kStatusOk;
  }
  if (name == "--version") {
    io.out += "zellwerk-tool " ZELLWERK_VERSION "\n";
    return kStatusOk;
  }
  // args is not empty here, so subspan(1) stays in range; it is empty when nothing follows the
  // command.
  for (const Command& c : kCommands)
    if (c.name == name) return c.run(std::span(args).subspan(1), io);
  io.err += "zellwerk-tool: unknown command '" + name + "'\nTry 'zellwerk-tool --help'.\n";
  return kStatusUsage;
}
