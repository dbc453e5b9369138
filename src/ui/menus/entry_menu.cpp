#include "ui/menus/entry_menu.h"

#include "ui/ops/switch_sheet.h"
#include "ui/files/save.h"
#include "ui/menus/cell_entry.h"
#include "ui/menus/row_column_menu.h"
#include "ui/print/preview.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_commands.h"
#include "ui/menus/menu_keys.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"
#include "ui/screen/sheet_view.h"
#include "ui/calculator/calculator.h"

namespace {

// After a key: the menu drawn again, the next key read at once, the cursor
// rules (rule 12) for the key, or back to the main menu.
enum class Next { menu, key, cursor, leave };

// Rule 12: what no other rule took moves the cursor.
Next cursor_keys(State& s, Key key) {
  apply_cursor_key(s, key);
  status_update(s);
  return Next::menu;
}

template <auto Action>
void with_status(State& s, Key) {
  Action(s);
  status_update(s);
}

void page_with_status(State& s, Key key) {
  page_by_key(s, key);
  status_update(s);
}

void nothing(State&, Key) {}

constexpr MenuKey<Next> kEntryKeys[] = {
    {{&HotKeys::quick_save}, run_action<quick_save>, Next::cursor},
    {{nullptr, scan::kPgUp, scan::kPgDn}, page_with_status, Next::menu},
    {{.sheet_switch = true}, with_status<switch_sheet>, Next::key},
    {{&HotKeys::row_column_menu}, with_status<row_column_menu>, Next::menu},
    {{&HotKeys::preview}, run_action<print_preview>, Next::cursor},
    {{&HotKeys::calculator}, with_status<calculator_from_menu>, Next::menu},
    {{nullptr, scan::kCtrlPgUp, scan::kCtrlPgDn}, sheet_end_by_key, Next::cursor},
    {{&HotKeys::menu_switch}, nothing, Next::leave},
};

Next handle(State& s, Key key) {
  s.input_text.clear();
  for (const MenuKey<Next>& k : kEntryKeys) {
    if (!takes(s, k.match, key)) continue;
    k.run(s, key);
    return k.next == Next::cursor ? cursor_keys(s, key) : k.next;
  }
  if (key.is_printable()) {
    s.input_text = std::string(1, static_cast<char>(key.code));
    key = entry_command_for(key.code);
  }
  if (const MenuCommand* command = menu_command(kEntryMenu, key)) {
    command->run(s);
    if (!command->ends_with_status) status_update(s);
    return Next::menu;
  }
  // Clicks on the main menu's "Ende" and "Breite" still stand on the screen.
  if (s.mouse_made && (key.is_scan(scan::kAltE) || key.is_scan(scan::kAltB))) {
    menu_command(kMainMenu, key)->run(s);
    s.mouse_made = false;
    if (!s.running) return Next::leave;
  }
  return cursor_keys(s, key);
}

}  // namespace

void draw_entry_menu_bar(State& s) { draw_menu_bar(s, kEntryMenu); }

void entry_menu(State& s) {
  for (;;) {
    s.mouse_made = false;
    touch_idle(s);
    draw_entry_menu_bar(s);
    Next next;
    do {
      s.mouse_context = kEntryMenu.mouse_context;
      s.help_topic = kEntryMenu.help_topic;
      Key key = read_key(s);
      next = handle(s, key);
    } while (next == Next::key);
    if (next == Next::leave || !s.running) return;
  }
}
