#include "ui/menus/menu_bar.h"

#include <string>

#include "platform/cp437.h"
#include "ui/screen/palette.h"

void draw_menu_bar(State& s, const Menu& menu) {
  s.menu_bar = &menu;
  Video& v = s.machine.video();
  v.cursor.visible = false;
  // The words stand on a highlight ground up to the names.
  v.fill(25, 1, kHotKeyNamesColumn - 1, ' ', highlight_colours(s));
  for (const MenuRow& row : menu.rows) {
    const BarWord& word = row.word;
    if (word.column == 0) continue;
    const std::string key = cp437(word.key_part);
    v.put(25, word.column, key, key_colours(s));
    v.put(25, word.column + static_cast<int>(key.size()), cp437(word.rest), highlight_colours(s));
  }
  const std::string names = hot_key_names(s.settings.keys, menu).text;
  v.put(25, kHotKeyNamesColumn, names, key_colours(s));
  // Right of the names the bar is blank, whatever a prompt left there.
  const int end = kHotKeyNamesColumn + static_cast<int>(names.size());
  if (end <= 80) v.fill(25, end, 81 - end, ' ', bar_colours(s));
}
