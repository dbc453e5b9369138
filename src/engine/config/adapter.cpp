/*
 * Classifies the adapter by CRT port first and character height second; the monitor name builds on
 * that only when the switch value is not decisive.
 */
#include "engine/config/adapter.h"

std::string adapter_check(const BiosFacts& bios) {
  if (bios.crt_port == 0x3B4) return "-HGA/MDA";
  if (bios.crt_port != 0x3D4) return "";
  switch (bios.char_height) {
    case 16: return "VGA/MCGA";
    case 14: return "EGA";
    case 8: return "-CGA";
    default: return "unbekannt";
  }
}

std::string monitor_check(const BiosFacts& bios) {
  // These switch values win over the adapter: 249 gives an "F" name even with port 0x3B4.
  switch (bios.ega_switch) {
    case 9: return "F-Mutisysnc Monitor";
    case 248: return "F-CGA - Farbmonitor";
    case 249: return "F-EGA - Farbmonitor";
    default: break;
  }
  std::string adapter = adapter_check(bios);
  if (adapter == "-HGA/MDA") return "S/W-Hercules-Monochrom-Monitor";
  if (adapter == "VGA/MCGA") return "F-VGA - Monitor";
  // An EGA with switch 5 ends here as "S/W-Typ5", whose "S" selects the monochrome set.
  return "S/W-Typ" + std::to_string(bios.ega_switch);
}

ColourRoles monochrome_set() {
  ColourRoles c;
  c.cell_bg = 7;
  c.cell_text = 0;
  c.bar_bg = 0;
  c.bar_text = 15;
  c.highlight_text = 7;
  c.cursor_bg = 0;
  c.cursor_text = 7;
  c.key_bg = 7;
  c.key_text = 0;
  c.calculator = {15, 0, 0, 7};
  c.preview = {7, 0, 15};
  return c;
}

void choose_colour_set(ColourRoles& colours, char letter) {
  if (letter != 'F') colours = monochrome_set();
}
