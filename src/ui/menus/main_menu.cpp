#include "ui/menus/main_menu.h"

#include "ui/ops/switch_sheet.h"
#include "ui/menus/cell_entry.h"
#include "ui/menus/entry_menu.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_commands.h"
#include "ui/menus/menu_keys.h"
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

void page_with_status(State& s, Key key) {
  page_by_key(s, key);
  status_update(s);
}

void switch_with_status(State& s, Key) {
  switch_sheet(s);
  status_update(s);
}

// Rules 1 to 10 of the key loop: the keys it handles itself.
constexpr MenuKey<Next> kMainKeys[] = {
    {{&HotKeys::file_delete}, run_action<delete_files>, Next::read_key},
    {{&HotKeys::preview}, run_action<print_preview>, Next::rules_below},
    {{&HotKeys::calculator}, run_action<calculator_from_menu>, Next::redraw},
    {{nullptr, scan::kPgUp, scan::kPgDn}, page_with_status, Next::read_key},
    {{.sheet_switch = true}, switch_with_status, Next::read_key},
    {{nullptr, scan::kCtrlPgUp, scan::kCtrlPgDn}, sheet_end_by_key, Next::rules_below},
};

Next handle_in_loop(State& s, Key key) {
  for (const MenuKey<Next>& k : kMainKeys) {
    if (!takes(s, k.match, key)) continue;
    k.run(s, key);
    return k.next;
  }
  return Next::rules_below;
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
