#include "ui/menus/entry_menu.h"

#include "ui/files/save.h"
#include "ui/menus/cell_entry.h"
#include "ui/ops/cell_copy.h"
#include "ui/ops/erase_cell.h"
#include "ui/ops/jump_to_cell.h"
#include "ui/ops/transfer.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/row_column_menu.h"
#include "ui/print/preview.h"
#include "ui/menus/menu_bar.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"
#include "ui/screen/sheet_view.h"
#include "ui/calculator/calculator.h"
#include "ui/drawing/line_drawing.h"

namespace {

enum class Next { menu, key, leave };

// Alt+K, Alt+S and Alt+R: the commands on the cursor cell.
void (*cell_command(Key key))(State&) {
  if (key.is_scan(scan::kAltK)) return cell_copy;
  if (key.is_scan(scan::kAltS)) return jump_to_cell;
  if (key.is_scan(scan::kAltR)) return erase_cell;
  return nullptr;
}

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
  if (run_entry_command(s, key)) {
    status_update(s);
    return Next::menu;
  }
  if (key.is_scan(scan::kAltG)) {
    line_drawing(s);
    status_update(s);
    return Next::menu;
  }
  if (key.is_scan(scan::kAltUe)) {
    block_transfer(s);
    return Next::menu;
  }
  if (void (*command)(State&) = cell_command(key)) {
    command(s);
    status_update(s);
    return Next::menu;
  }
  if (s.mouse_made && (key.is_scan(scan::kAltE) || key.is_scan(scan::kAltB))) {
    command_dispatch(s, key);
    s.mouse_made = false;
    if (!s.running) return Next::leave;
  }
  return cursor_keys(s, key);
}

}  // namespace

void draw_entry_menu_bar(State& s) {
  const HotKeys& k = s.settings.keys;
  draw_menu_bar(s,
                {{1, "", " "},
                 {2, "W", "ert "},
                 {7, "T", "ext "},
                 {12, "F", "ormel "},
                 {19, "G", "rafik "},
                 {26, "K", "opieren "},
                 {35, "S", "pringen "},
                 {44, "R", "adieren "},
                 {53, "Ü", "bergeben                  "}},
                {k.row_column_menu, k.preview, k.calculator, k.menu_switch});
}

void entry_menu(State& s) {
  for (;;) {
    s.mouse_made = false;
    touch_idle(s);
    hide_pointer(s);
    draw_entry_menu_bar(s);
    Next next;
    do {
      s.mouse_context = "Eingabe";
      s.help_topic = "#EINGABEMENUE#";
      Key key = read_key(s);
      s.last_menu_key = key;
      next = handle(s, key);
    } while (next == Next::key);
    if (next == Next::leave || !s.running) return;
  }
}
