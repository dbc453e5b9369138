#include "ui/menus/main_menu.h"

#include "ui/ops/switch_sheet.h"
#include "ui/menus/cell_entry.h"
#include "ui/menus/entry_menu.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_commands.h"
#include "ui/files/delete_files.h"
#include "ui/files/save.h"
#include "ui/print/preview.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"
#include "ui/screen/sheet_view.h"
#include "ui/calculator/calculator.h"

namespace {

// What the key loop does after a key it handled itself.
enum class Next { read_key, redraw, rules_below };

// Rules 1 to 10 of the key loop: the keys it handles itself.
Next handle_in_loop(State& s, Key key) {
  const HotKeys& hot = s.settings.keys;
  auto is_hot = [&](Key hot_key) { return !hot_key.empty() && key == hot_key; };
  if (is_hot(hot.file_delete)) {
    delete_files(s);
    return Next::read_key;
  }
  if (is_hot(hot.preview)) {
    print_preview(s);
    return Next::rules_below;
  }
  if (is_hot(hot.calculator)) {
    calculator_from_menu(s);
    return Next::redraw;
  }
  if (key.is_scan(scan::kPgUp) || key.is_scan(scan::kPgDn)) {
    key.is_scan(scan::kPgUp) ? page_up(s) : page_down(s);
  } else if ((key.is_char(1) && s.letter() == 'B') || (key.is_char(2) && s.letter() == 'A')) {
    switch_sheet(s);
  } else if (key.is_scan(scan::kCtrlPgUp) || key.is_scan(scan::kCtrlPgDn)) {
    key.is_scan(scan::kCtrlPgUp) ? sheet_top(s) : sheet_bottom(s);
    return Next::rules_below;
  } else {
    return Next::rules_below;
  }
  status_update(s);
  return Next::read_key;
}

}  // namespace

void draw_main_menu_bar(State& s) { draw_menu_bar(s, kMainMenu); }

Key key_loop(State& s) {
  for (;;) {
    status_update(s);
    draw_main_menu_bar(s);
    s.machine.video().cursor.visible = false;
    for (;;) {
      s.help_topic = kMainMenu.help_topic;
      s.mouse_context = kMainMenu.mouse_context;
      Key key = read_key(s);
      const HotKeys& hot = s.settings.keys;
      if (!key.empty() && (key == hot.menu_switch || key == hot.quick_save)) return key;
      Next next = handle_in_loop(s, key);
      if (next == Next::read_key) continue;
      if (next == Next::redraw) break;
      s.input_text.clear();
      if (menu_command(kMainMenu, key)) return key;
      if (key.is_printable()) {
        s.input_text = std::string(1, static_cast<char>(key.code));
        run_entry_command(s, entry_command_for(key.code));
        break;
      }
      apply_cursor_key(s, key);
      status_update(s);
    }
  }
}

void command_dispatch(State& s, Key key) {
  if (!key.empty() && key == s.settings.keys.menu_switch) {
    entry_menu(s);
  } else if (const MenuCommand* command = menu_command(kMainMenu, key)) {
    command->run(s);
  } else if (!key.empty() && key == s.settings.keys.quick_save) {
    quick_save(s);
  }
}
