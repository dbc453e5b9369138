/*
 * Sets up and fills the print preview's graphics screen. The mode comes first, as the colour
 * returned with it is the one to draw the rows in. The legend holds the fixed texts, while the row
 * drawing adds the shown range and the page, so it can run again for the other range.
 */
#include "engine/print/preview_screen.h"

#include "platform/cp437.h"

namespace {

// Numbers in texts stand between blanks.
std::string spaced(int n) { return " " + std::to_string(n) + " "; }

}  // namespace

std::optional<int> set_preview_mode(Canvas& canvas, const std::string& adapter) {
  if (adapter == "-HGA/MDA") {
    if (canvas.set_mode(GraphicsMode::hercules)) return 2;
  } else if (canvas.set_mode(GraphicsMode::ega16)) {
    return 1;
  }
  // Whatever mode failed, the EGA monochrome mode is the way out.
  if (canvas.set_mode(GraphicsMode::ega_mono)) return 0;
  // Colour 0 is a valid result too, so callers must test whether there is a value, not whether it
  // is non-zero.
  return std::nullopt;
}

void draw_preview_legend(Canvas& c, const ColourRoles& colours, const std::string& sheet_name) {
  const int label = colours.preview[0];
  const int title = colours.preview[2];
  c.set_background(colours.preview[1]);
  c.text(2, 55, "Z E L L W E R K", title);
  c.text(4, 50, "S E I T E N V O R S C H A U", title);
  c.text(7, 50, "Dateiname:", label);
  c.text(10, 50, "Zeilen:", label);
  c.text(18, 50, "Zeilen 1 - 66 mit:", label);
  c.text(20, 50, "Zeilen 34 - 99 mit:", label);
  c.text(23, 50, cp437("zurück zur Tabelle mit"), label);
  c.text(7, 61, sheet_name.empty() ? std::string("noch kein Name") : sheet_name + ".CAL", title);
  c.text(18, 70, "Bild \x18", title);
  c.text(20, 70, "Bild \x19", title);
  c.text(23, 74, "Esc", title);
}

void draw_preview_rows(Canvas& canvas, const ColourRoles& colours, const PreviewBlocks& blocks, const CellSet& set,
                       PreviewRows rows, int colour) {
  // Rows 1 to 66 give ten characters, 34 to 99 eleven, the last of them a blank.
  canvas.text(10, 58, spaced(rows.first) + " - " + spaced(rows.last), colours.preview[2]);
  draw_preview_page(canvas, blocks, set, rows.first, rows.last, colour);
}
