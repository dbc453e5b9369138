// show: the sheet as its text export shows it, for a terminal.
#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "engine/files/text_export.h"
#include "platform/cp437.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool show FILE.CAL... [--formulas] [--recalc]\n"
    "\n"
    "Writes the sheet as its text export shows it, converted to UTF-8: one line\n"
    "per row up to the last row that shows anything, the cells side by side at\n"
    "their full widths, each line ending in a line feed. Several files come\n"
    "one after the other; \"-\" reads standard input.\n"
    "\n"
    "  --formulas  list instead every formula entry other than \">Text<\", one\n"
    "              line each, as \"row,col: text\" in reading order\n"
    "  --recalc    recalculate the sheet once first\n"
    "  --help      show this text\n";

constexpr KnownOption kOptions[] = {{"--formulas"}, {"--recalc"}, {"--help"}};

// The export's CR LF become the terminal's line feeds.
std::string terminal_lines(std::string_view exported) {
  std::string out;
  size_t start = 0;
  while (start < exported.size()) {
    size_t end = exported.find("\r\n", start);
    // A last line without CR LF still counts. "A\r\nB" is cut at 1 and goes on at 3; there nothing
    // is found, so end becomes 4, start becomes 6 and the loop ends with "A\nB\n".
    if (end == std::string_view::npos) end = exported.size();
    out += cp437_to_utf8(exported.substr(start, end - start));
    out += '\n';
    start = end + 2;
  }
  return out;
}

std::string formula_list(const CellSet& set) {
  std::string out;
  // Columns past the last used one are not visited. Within them the comparison with kTextTag is
  // the sole filter, and rows in the outer loop give the reading order.
  int used = used_columns(set);
  for (int r = 1; r <= kLastRow; ++r)
    for (int c = 1; c <= used; ++c)
      if (const std::string& entry = set.at(r, c).formula; entry != kTextTag)
        out += number_text(r) + "," + number_text(c) + ": " + cp437_to_utf8(entry) + "\n";
  return out;
}

int show_file(const std::string& file, const Arguments& line, ToolOutput& io) {
  auto sheet = load_sheet(file, io);
  if (!sheet) return kStatusData;
  // Done before the output is chosen, so --formulas together with --recalc also fails on an error
  // mark. The new results stay in memory: this command writes no file.
  if (line.has("--recalc") && !recalculate_sheet(*sheet, 1, io, "nothing shown")) return kStatusData;
  if (line.has("--formulas")) {
    io.out += formula_list(sheet->cells());
  } else {
    NoProgress none;
    // Texts are appended to io.out, which is how several files come one after the other.
    io.out += terminal_lines(text_export(sheet->cells(), none));
  }
  return kStatusOk;
}

}  // namespace

int show_command(CommandArgs args, ToolOutput& io) { return files_command("show", args, kOptions, kHelp, show_file, io); }
