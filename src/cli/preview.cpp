// preview: the print preview's page as a PNG.
#include "cli/commands.h"
#include "cli/sheet_file.h"
#include "platform/png/png_writer.h"
#include "engine/config/adapter.h"
#include "engine/print/preview_screen.h"

namespace {

constexpr std::string_view kHelp =
    "usage: zellwerk-tool preview FILE.CAL -o PAGE.png [--rows 1-66|34-99]\n"
    "                             [--config ZELLWERK.CFG] [--recalc]\n"
    "\n"
    "Draws the program's print preview of the sheet and writes its graphics\n"
    "screen (640 x 350, the EGA colours) as a PNG: the same pixels the preview\n"
    "shows on a colour screen, the page and the legend beside it. The colours\n"
    "come from ZELLWERK.CFG in the current directory, as for the program, or\n"
    "from the file given; without one the page stands on black.\n"
    "\n"
    "  -o PAGE.png  the PNG to write (needed; \"-\": standard output)\n"
    "  --rows R     1-66 (the first page, as the preview opens) or 34-99 (the\n"
    "               second, as after PgDn)\n"
    "  --config F   the settings file to read\n"
    "  --recalc     recalculate the sheet once first\n"
    "  --help       show this text\n";

// The entries marked true are the ones read below with value(); --recalc stands without the mark
// and is only asked for with has().
constexpr KnownOption kOptions[] = {{"-o", true}, {"--rows", true}, {"--config", true}, {"--recalc"}, {"--help"}};

}  // namespace

int preview_command(CommandArgs args, ToolOutput& io) {
  int status = kStatusOk;
  auto line = command_line("preview", args, kOptions, kHelp, io, status);
  // With no line to work on, status already holds the exit code that command_line left, so it goes
  // out unchanged.
  if (!line) return status;
  auto output = line->value("-o");
  if (!output) return usage_error("preview", "-o PAGE.png is missing", io);
  std::string rows = line->value("--rows").value_or("1-66");
  // The text must match exactly: "1-66" and "34-99" pass, "1-99" is refused. The choice of page
  // further down can therefore test for "34-99" alone and take anything else as the first page.
  if (rows != "1-66" && rows != "34-99") return usage_error("preview", "--rows takes 1-66 or 34-99", io);

  auto sheet = load_sheet(line->files[0], io);
  if (!sheet) return kStatusData;
  // The settings go into the sheet's own state, because the drawing calls below take their colours
  // from there. A configuration that cannot be read ends the command before any drawing.
  if (!read_tool_configuration(sheet->state, line->value("--config"), io)) return kStatusData;
  if (line->has("--recalc") && !recalculate_sheet(*sheet, 1, io, "no preview")) return kStatusData;
  // The screen the preview shows, on the first page or after PgDn.
  Canvas canvas;
  // The same mode value, 0 when none is returned, picks the blocks and is handed to the row
  // drawing, so both must get this one variable. The mode comes first, then legend and rows go
  // onto the same canvas.
  const int colour = set_preview_mode(canvas, adapter_check(kToolBios)).value_or(0);
  draw_preview_legend(canvas, sheet->state.colours, sheet->state.names.name);
  draw_preview_rows(canvas, sheet->state.colours, preview_blocks(colour), sheet->cells(),
                    rows == "34-99" ? kPreviewSecondPage : kPreviewFirstPage, colour);
  std::string png = png_bytes(canvas);
  // An empty string is the sign of failure here; without this test an empty file would be
  // delivered as the PNG.
  if (png.empty()) {
    report_tool_error(io, "cannot make the PNG");
    return kStatusData;
  }
  return deliver(output, png, io) ? kStatusOk : kStatusData;
}
