/*
 * Runs the main menu: key_loop shows the bar and reads keys until one stands for a command, and
 * command_dispatch then carries that command out. Paging, cursor moves and cell entry are dealt
 * with inside the loop and do not return. The outer loop redraws status and bar, the inner one
 * reads keys, so a step after which the bar must be drawn again breaks out of the inner loop. New
 * and End go on only when save_question leaves an answer in the shared State.
 */
#include "menus/main_menu.h"

#include <algorithm>
#include <iterator>

#include "menus/cell_entry.h"
#include "menus/entry_menu.h"
#include "menus/menu_bar.h"
#include "files/delete_files.h"
#include "files/load.h"
#include "files/save.h"
#include "formula/recalculate_dialog.h"
#include "print/preview.h"
#include "print/print.h"
#include "menus/save_question.h"
#include "ops/width_editor.h"
#include "screen/key_reader.h"
#include "screen/navigation.h"
#include "screen/palette.h"
#include "screen/sheet_view.h"
#include "sheet/sheet_ops.h"
#include "tools/calculator.h"

namespace {

// The Alt letters of the bar: the keys the key loop hands to the dispatch.
constexpr uint8_t kCommandScans[] = {scan::kAltL, scan::kAltA, scan::kAltD, scan::kAltC,
                                     scan::kAltB, scan::kAltU, scan::kAltN, scan::kAltE};

// A new Alt command needs its scan code in the list and a branch in command_dispatch: without the
// first, the loop passes it on to the cursor rules.
bool is_command_key(Key key) {
  return key.is_extended() && std::find(std::begin(kCommandScans), std::end(kCommandScans), key.scan) !=
                                  std::end(kCommandScans);
}

void new_command(State& s) {
  save_question(s, "Neu");
  // No answer drops the command before anything is cleared.
  if (s.answer.empty()) {
    draw_sheet(s);
    return;
  }
  clear_current_sheet(s);
  unfreeze(s);
  draw_sheet(s);
  draw_ruler(s);
}

void end_command(State& s) {
  save_question(s, "Ende");
  if (s.answer.empty()) {
    draw_sheet(s);
    return;
  }
  s.machine.video().clear(kPlainColours);
  s.running = false;
}

// Rules 1 to 10 of the key loop: the keys it handles itself. True when the
// key was handled and the loop reads the next key.
enum class Next { read_key, redraw, rules_below };

// Rules 1 to 10 of the key loop: the keys it handles itself.
Next handle_in_loop(State& s, Key key) {
  const HotKeys& hot = s.settings.keys;
  // An unassigned hot key is empty; without the first test an empty key would match it.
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
    // switch_sheet takes no target: the letter tests above keep Ctrl+A on sheet A from going to B.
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

void draw_main_menu_bar(State& s) {
  const HotKeys& k = s.settings.keys;
  // Each start column is the one before plus the length of both its texts, 8 + 1 + 11 = 20 for the
  // third entry, so a changed word shifts all that follow.
  draw_menu_bar(s,
                {{1, " L", "aden "},
                 {8, "A", "bspeichern "},
                 {20, "D", "rucken "},
                 {28, "C", "alkulieren "},
                 {40, "B", "reite "},
                 {47, "U", "mschalten "},
                 {58, "N", "eu "},
                 {62, "E", "nde  "}},
                {k.file_delete, k.preview, k.calculator, k.menu_switch});
}

Key key_loop(State& s) {
  for (;;) {
    status_update(s);
    hide_pointer(s);
    draw_main_menu_bar(s);
    s.machine.video().cursor.visible = false;
    for (;;) {
      s.help_topic = "#HAUPTMENUE#";
      s.mouse_context = "Haupt";
      Key key = read_key(s);
      s.last_menu_key = key;
      const HotKeys& hot = s.settings.keys;
      // Tested before handle_in_loop, so these two win when the same key is also set for deleting,
      // preview or calculator.
      if (!key.empty() && (key == hot.menu_switch || key == hot.quick_save)) return key;
      Next next = handle_in_loop(s, key);
      if (next == Next::read_key) continue;
      if (next == Next::redraw) break;
      s.input_text.clear();
      if (is_command_key(key)) return key;
      if (key.is_printable()) {
        // The key that opens an entry is also its first character: typing 7 leaves "7" in
        // input_text.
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
  // The order settles double use: menu_switch wins over an Alt command, while a quick_save key set
  // to Alt+A runs save.
  if (!key.empty() && key == s.settings.keys.menu_switch) {
    entry_menu(s);
  } else if (key.is_scan(scan::kAltN)) {
    new_command(s);
  } else if (key.is_scan(scan::kAltE)) {
    end_command(s);
  } else if (key.is_scan(scan::kAltU)) {
    switch_sheet(s);
  } else if (key.is_scan(scan::kAltB)) {
    column_widths(s);
  } else if (key.is_scan(scan::kAltC)) {
    recalculate(s);
  } else if (key.is_scan(scan::kAltA)) {
    save(s);
  } else if (key.is_scan(scan::kAltL)) {
    load(s, save_question);
  } else if (key.is_scan(scan::kAltD)) {
    print_sheet(s);
  } else if (!key.empty() && key == s.settings.keys.quick_save) {
    quick_save(s);
  }
}
