/*
 * Lists the commands of both menus with their scan codes, bar columns, words and functions, and
 * looks up the one that belongs to a key. New and End are carried out here, after the save
 * question; the other commands call functions of other modules, three of them through
 * run_entry_command.
 */
#include "ui/menus/menu_commands.h"

#include "ui/ops/switch_sheet.h"
#include "ui/calculator/calculator.h"
#include "ui/drawing/line_drawing.h"
#include "ui/files/load.h"
#include "ui/files/save.h"
#include "ui/formula/recalculate_dialog.h"
#include "ui/menus/cell_entry.h"
#include "ui/files/save_question.h"
#include "ui/ops/cell_copy.h"
#include "ui/ops/erase_cell.h"
#include "ui/ops/jump_to_cell.h"
#include "ui/ops/transfer.h"
#include "ui/ops/width_editor.h"
#include "ui/print/print.h"
#include "ui/screen/navigation.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/sheet_ops.h"

namespace {

void new_command(State& s) {
  save_question(s, SheetsAsked::current);
  // An empty answer stops the command before anything is cleared.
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
  save_question(s, SheetsAsked::all);
  if (s.answer.empty()) {
    draw_sheet(s);
    return;
  }
  s.machine.video().clear(kPlainColours);
  s.running = false;
}

// A table row needs a function that takes just the state, so the scan code is a template argument.
template <uint8_t Scan>
void entry_command(State& s) {
  run_entry_command(s, Key::extended(Scan));
}

// A word starts where the one before it ends: " L" and "aden " take 2 + 5 characters from column
// 1, so the next stands at 8. Changing a word's length moves the columns after it.
constexpr MenuCommand kMainCommands[] = {
    {scan::kAltL, 1, " L", "aden ", [](State& s) { load(s); }},
    {scan::kAltA, 8, "A", "bspeichern ", [](State& s) { save(s); }},
    {scan::kAltD, 20, "D", "rucken ", print_sheet},
    {scan::kAltC, 28, "C", "alkulieren ", [](State& s) { recalculate(s); }},
    {scan::kAltB, 40, "B", "reite ", column_widths},
    {scan::kAltU, 47, "U", "mschalten ", switch_sheet},
    {scan::kAltN, 58, "N", "eu ", new_command},
    {scan::kAltE, 62, "E", "nde  ", end_command},
};

// The first row is a blank at column 1 without a function, so menu_command never returns it.
constexpr MenuCommand kEntryCommands[] = {
    {0, 1, "", " "},
    {scan::kAltW, 2, "W", "ert ", entry_command<scan::kAltW>},
    {scan::kAltT, 7, "T", "ext ", entry_command<scan::kAltT>},
    {scan::kAltF, 12, "F", "ormel ", entry_command<scan::kAltF>},
    {scan::kAltG, 19, "G", "rafik ", line_drawing},
    {scan::kAltK, 26, "K", "opieren ", cell_copy},
    {scan::kAltS, 35, "S", "pringen ", jump_to_cell},
    {scan::kAltR, 44, "R", "adieren ", erase_cell},
    {scan::kAltUe, 53, "Ü", "bergeben                  ", block_transfer, true},
};

}  // namespace

const Menu kMainMenu{MouseContext::main_menu,
                     "#HAUPTMENUE#",
                     kMainCommands,
                     {&HotKeys::file_delete, &HotKeys::preview, &HotKeys::calculator, &HotKeys::menu_switch}};

const Menu kEntryMenu{MouseContext::entry_menu,
                      "#EINGABEMENUE#",
                      kEntryCommands,
                      {&HotKeys::row_column_menu, &HotKeys::preview, &HotKeys::calculator, &HotKeys::menu_switch}};

const MenuCommand* menu_command(const Menu& menu, Key key) {
  if (!key.is_extended()) return nullptr;
  for (const MenuCommand& command : menu.commands)
    if (command.run != nullptr && command.scan == key.scan) return &command;
  return nullptr;
}
