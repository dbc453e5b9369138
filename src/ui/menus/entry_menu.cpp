#include "ui/menus/entry_menu.h"

#include "ui/ops/switch_sheet.h"
#include "ui/files/save.h"
#include "ui/menus/cell_entry.h"
#include "ui/menus/row_column_menu.h"
#include "ui/print/preview.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_commands.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"
#include "ui/screen/sheet_view.h"
#include "ui/calculator/calculator.h"

namespace {

enum class Next { menu, key, leave };

// Rule 12: what no other rule took moves the cursor.
Next cursor_keys(State& s, Key key) {
  apply_cursor_key(s, key);
  status_update(s);
  return Next::menu;
}

Next handle(State& s, Key key) {
  const HotKeys& hot = s.settings.keys;
  s.input_text.clear();
  if (!key.empty() && key == hot.quick_save) {
    quick_save(s);
    return cursor_keys(s, key);
  }
  if (key.is_scan(scan::kPgUp) || key.is_scan(scan::kPgDn)) {
    key.is_scan(scan::kPgUp) ? page_up(s) : page_down(s);
    status_update(s);
    return Next::menu;
  }
  if ((key.is_char(1) && s.letter() == 'B') || (key.is_char(2) && s.letter() == 'A')) {
    switch_sheet(s);
    status_update(s);
    return Next::key;
  }
  if (!key.empty() && key == hot.row_column_menu) {
    row_column_menu(s);
    status_update(s);
    return Next::menu;
  }
  if (!key.empty() && key == hot.preview) {
    print_preview(s);
    return cursor_keys(s, key);
  }
  if (!key.empty() && key == hot.calculator) {
    calculator_from_menu(s);
    status_update(s);
    return Next::menu;
  }
  if (key.is_scan(scan::kCtrlPgUp) || key.is_scan(scan::kCtrlPgDn)) {
    key.is_scan(scan::kCtrlPgUp) ? sheet_top(s) : sheet_bottom(s);
    return cursor_keys(s, key);
  }
  if (!key.empty() && key == hot.menu_switch) return Next::leave;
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
