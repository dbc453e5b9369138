#include "ui/menus/menu_bar.h"

#include <string>

#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void draw_menu_bar(State& s, const Menu& menu) {
  s.menu_bar = &menu;
  Video& v = s.machine.video();
  v.cursor.visible = false;
  for (const MenuCommand& word : menu.commands) {
    std::string key = cp437(word.key_part);
    v.put(25, word.column, key, key_colours(s));
    v.put(25, word.column + static_cast<int>(key.size()), cp437(word.rest), highlight_colours(s));
  }
  std::string names;
  for (HotKeySlot slot : menu.hot_keys) {
    Key key = s.settings.keys.*slot;
    if (!names.empty()) names += ' ';
    if (!key.empty()) names += key.name();
  }
  v.put(25, 68, names, key_colours(s));
  // Right of the names the bar is blank, whatever a prompt left there.
  int end = 68 + static_cast<int>(names.size());
  if (end <= 80) v.fill(25, end, 81 - end, ' ', bar_colours(s));
}
