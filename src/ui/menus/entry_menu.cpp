/*
 * Describes the entry menu as a table and leaves the work to menu_loop. A key goes to the first
 * row that takes it, and the row's Then value decides whether the bar is drawn again, the next key
 * is read at once, the cursor row runs as well or the menu ends. The status line is not refreshed
 * with the bar here, so many rows wrap their function in with_status.
 */
#include "ui/menus/entry_menu.h"

#include "ui/calculator/calculator.h"
#include "ui/drawing/line_drawing.h"
#include "ui/files/save.h"
#include "ui/menus/cell_entry.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_loop.h"
#include "ui/menus/new_and_end.h"
#include "ui/menus/row_column_menu.h"
#include "ui/ops/cell_copy.h"
#include "ui/ops/erase_cell.h"
#include "ui/ops/jump_to_cell.h"
#include "ui/ops/switch_sheet.h"
#include "ui/ops/transfer.h"
#include "ui/ops/width_editor.h"
#include "ui/print/preview.h"

namespace {

// Fixes the scan code at compile time, so that with_status can take the entry as its template
// argument.
template <uint8_t Scan>
void entry_command(State& s) {
  run_entry_command(s, Key::extended(Scan));
}

// Order matters: the hot keys stand before the Alt commands, so a hot key set to one of them wins.
// The catch-all row must stay last, since row_for falls back on the last row and menu_loop runs it
// for Then::cursor_keys.
constexpr MenuRow kEntryRows[] = {
    {hot_key(&HotKeys::quick_save), run_action<quick_save>, Then::cursor_keys},
    {extended_keys(scan::kPgUp, scan::kPgDn), page_with_status, Then::redraw},
    {other_sheet_key(), with_status<switch_sheet>, Then::read_key},
    {hot_key(&HotKeys::row_column_menu), with_status<row_column_menu>, Then::redraw, {}, 1},
    {hot_key(&HotKeys::preview), run_action<print_preview>, Then::cursor_keys, {}, 2},
    {hot_key(&HotKeys::calculator), with_status<calculator_from_menu>, Then::redraw, {}, 3},
    {extended_keys(scan::kCtrlPgUp, scan::kCtrlPgDn), sheet_end, Then::cursor_keys},
    // Back to the main menu: nothing to run.
    {hot_key(&HotKeys::menu_switch), nullptr, Then::leave, {}, 4},
    {typed_character(), with_status<typed_entry>, Then::redraw},
    {alt_key(scan::kAltW), with_status<entry_command<scan::kAltW>>, Then::redraw, {2, "W", "ert"}},
    {alt_key(scan::kAltT), with_status<entry_command<scan::kAltT>>, Then::redraw, {7, "T", "ext"}},
    {alt_key(scan::kAltF), with_status<entry_command<scan::kAltF>>, Then::redraw, {12, "F", "ormel"}},
    {alt_key(scan::kAltG), with_status<line_drawing>, Then::redraw, {19, "G", "rafik"}},
    {alt_key(scan::kAltK), with_status<cell_copy>, Then::redraw, {26, "K", "opieren"}},
    {alt_key(scan::kAltS), with_status<jump_to_cell>, Then::redraw, {35, "S", "pringen"}},
    {alt_key(scan::kAltR), with_status<erase_cell>, Then::redraw, {44, "R", "adieren"}},
    // The transfer leaves the status line as it has drawn it.
    {alt_key(scan::kAltUe), run_action<block_transfer>, Then::redraw, {53, "Ü", "bergeben"}},
    // The main menu's "≡≡" and ruler still stand on the screen: their clicks
    // end the program or open the column widths, the same keys typed do nothing.
    {clicked_alt_key(scan::kAltE), run_action<end_command>, Then::cursor_keys},
    {clicked_alt_key(scan::kAltB), run_action<column_widths>, Then::cursor_keys},
    {every_other_key(), cursor_with_status, Then::redraw},
};

}  // namespace

const Menu kEntryMenu{MouseContext::entry_menu, "#EINGABEMENUE#", kEntryRows, false};

void draw_entry_menu_bar(State& s) { draw_menu_bar(s, kEntryMenu); }

// The returned key is dropped: the leaving row has no function to run.
void entry_menu(State& s) { menu_loop(s, kEntryMenu); }
