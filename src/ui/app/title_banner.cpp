/*
 * Paints the start picture and holds it until a key is pressed. The legend is drawn first and the
 * configured key names go into its gaps afterwards, because a legend line covers its whole width.
 * The mouse context is set aside during the wait and then given back.
 */
#include "ui/app/title_banner.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

// Seven columns a letter and one between: Z E L L W E R K in 63 columns.
constexpr std::array<std::string_view, 8> kLetters = {
    "███████ ███████ ██      ██      ██   ██ ███████ ██████  ██   ██",
    "     ██ ██      ██      ██      ██   ██ ██      ██   ██ ██  ██ ",
    "    ██  ██      ██      ██      ██   ██ ██      ██   ██ ██ ██  ",
    "   ██   ██████  ██      ██      ██ █ ██ ██████  ██████  ████   ",
    "  ██    ██      ██      ██      ██ █ ██ ██      ██ ██   ████   ",
    " ██     ██      ██      ██      ███████ ██      ██  ██  ██ ██  ",
    "██      ██      ██      ██      ███ ███ ██      ██   ██ ██  ██ ",
    "███████ ███████ ███████ ███████ ██   ██ ███████ ██   ██ ██   ██",
};

// Drawn from column 7, so the equals signs stand in columns 14 and 48. A key name starts five
// columns before its sign, just enough for 'F10' with its quotes.
constexpr std::array<std::string_view, 8> kLegend = {
    "",
    "       = Aufruf von Hinweistexten        = zur Druckseitenvorschau  ",
    "       = Speichern - Schnelltaste        = der Taschenrechner       ",
    "       = zum Zeilen/Spalten Menü         = Menüleisten-Schalter     ",
    "       = ZELLWERK-Dateien löschen                                   ",
    "",
    "       Ein ZELLWERK Arbeitsblatt hat 99 Zeilen und 77 Spalten       ",
    "",
};
constexpr int kLegendWidth = 68;

// 'F4' and the like; a key the configuration did not set leaves its place blank.
void put_key_name(Video& v, int row, int col, Key key, uint8_t colours) {
  if (key.empty()) return;
  v.put(row, col, "'" + key.name() + "'", colours);
}

}  // namespace

void title_banner(State& s) {
  Video& v = s.machine.video();
  uint8_t letters = attr(s.colours.bar_bg, s.colours.cell_bg);
  uint8_t bar = bar_colours(s);
  v.clear(letters);
  v.cursor.visible = false;

  for (size_t i = 0; i < kLetters.size(); ++i) v.put(2 + static_cast<int>(i), 9, cp437(kLetters[i]), letters);
  v.put(11, 19, cp437("Tabellenkalkulation mit zwei Arbeitsblättern"), cell_colours(s));

  for (size_t i = 0; i < kLegend.size(); ++i) {
    std::string line = cp437(kLegend[i]);
    // Sized after the conversion, when a character is one byte: in UTF-8 the ü of Menü counts as
    // two, and the bar would end too early.
    line.resize(kLegendWidth, ' ');
    v.put(14 + static_cast<int>(i), 7, line, bar);
  }
  const HotKeys& k = s.settings.keys;
  // Rows 15 to 18 belong to kLegend entries 1 to 4; a legend line that moves must take its row
  // here with it.
  put_key_name(v, 15, 9, k.help, bar);
  put_key_name(v, 15, 43, k.preview, bar);
  put_key_name(v, 16, 9, k.quick_save, bar);
  put_key_name(v, 16, 43, k.calculator, bar);
  put_key_name(v, 17, 9, k.row_column_menu, bar);
  put_key_name(v, 17, 43, k.menu_switch, bar);
  put_key_name(v, 18, 9, k.file_delete, bar);

  v.put(23, 30, cp437("Drücken Sie eine Taste"), cell_colours(s));

  // Only the keyboard ends the banner; the timer trap keeps running meanwhile.
  MouseContext context = s.mouse_context;
  s.mouse_context = MouseContext::none;
  // The key is dropped, so the one that ends the banner does not also act as a command.
  read_key(s);
  s.mouse_context = context;
  touch_idle(s);
}
