/*
 * Describes the main menu as a table that is used in two steps. key_loop runs the rows that stay
 * in the menu and returns the key of a leaving row without running it; command_dispatch then finds
 * that row again and runs it. Alt+L, for example, comes back from key_loop unhandled, and load
 * runs only in command_dispatch.
 */
#include "ui/menus/main_menu.h"

#include "ui/calculator/calculator.h"
#include "ui/files/delete_files.h"
#include "ui/files/load.h"
#include "ui/files/save.h"
#include "ui/formula/recalculate_dialog.h"
#include "ui/menus/entry_menu.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_loop.h"
#include "ui/menus/new_and_end.h"
#include "ui/ops/switch_sheet.h"
#include "ui/ops/width_editor.h"
#include "ui/print/preview.h"
#include "ui/print/print.h"

namespace {

// The rows that leave hand their key to the command dispatch, which runs
// them outside the key loop.
constexpr MenuRow kMainRows[] = {
    {hot_key(&HotKeys::menu_switch), run_action<entry_menu>, Then::leave, {}, 4},
    {hot_key(&HotKeys::quick_save), run_action<quick_save>, Then::leave},
    {hot_key(&HotKeys::file_delete), run_action<delete_files>, Then::read_key, {}, 1},
    {hot_key(&HotKeys::preview), run_action<print_preview>, Then::cursor_keys, {}, 2},
    {hot_key(&HotKeys::calculator), run_action<calculator_from_menu>, Then::redraw, {}, 3},
    {extended_keys(scan::kPgUp, scan::kPgDn), page_with_status, Then::read_key},
    {other_sheet_key(), with_status<switch_sheet>, Then::read_key},
    {extended_keys(scan::kCtrlPgUp, scan::kCtrlPgDn), sheet_end, Then::cursor_keys},
    {alt_key(scan::kAltL), run_action<load>, Then::leave, {1, " L", "aden"}},
    {alt_key(scan::kAltA), run_action<save>, Then::leave, {8, "A", "bspeichern"}},
    {alt_key(scan::kAltD), run_action<print_sheet>, Then::leave, {20, "D", "rucken"}},
    {alt_key(scan::kAltC), run_action<recalculate>, Then::leave, {28, "C", "alkulieren"}},
    {alt_key(scan::kAltB), run_action<column_widths>, Then::leave, {40, "B", "reite"}},
    {alt_key(scan::kAltU), run_action<switch_sheet>, Then::leave, {47, "U", "mschalten"}},
    {alt_key(scan::kAltN), run_action<new_command>, Then::leave, {58, "N", "eu"}},
    {alt_key(scan::kAltE), run_action<end_command>, Then::leave, {62, "E", "nde"}},
    {typed_character(), typed_entry, Then::redraw},
    {every_other_key(), cursor_with_status, Then::read_key},
};

}  // namespace

// The true makes menu_loop update the status line before each drawing of the bar, so rows that end
// in Then::redraw need no update of their own.
const Menu kMainMenu{MouseContext::main_menu, "#HAUPTMENUE#", kMainRows, true};

void draw_main_menu_bar(State& s) { draw_menu_bar(s, kMainMenu); }

Key key_loop(State& s) { return menu_loop(s, kMainMenu); }

void command_dispatch(State& s, Key key) {
  // No row here asks for a click, so passing false finds the row that key_loop left by.
  const MenuRow& row = row_for(s, kMainMenu, key, false);
  // A returned key whose row does not leave has already run in key_loop and ended the program
  // there; it must not run twice.
  if (row.then == Then::leave && row.run != nullptr) row.run(s, key);
}
