#pragma once
// The interactive program's run state.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "engine/config/settings.h"
#include "engine/formula/kept_formulas.h"
#include "platform/machine.h"
#include "engine/sheet/workbook.h"
#include "platform/extended_real.h"
#include "ui/state/menu_layout.h"
#include "ui/state/mouse_context.h"

struct State;

// Calls upwards that app/ sets up: the key reader opens these overlays.
struct Traps {
  void (*help_viewer)(State&) = nullptr;
  void (*screen_saver)(State&) = nullptr;
  bool help_armed = false;  // the help key opens the viewer only while armed
  bool timer_on = false;    // the 20-second timer that may start the screen saver
  double next_tick = 0;     // machine time of the next timer tick
};

// The mouse buttons as the last report left them, and the click that a held
// button repeats.
struct MouseHold {
  uint8_t buttons = 0;       // held now: 1 left, 2 right, 4 middle
  int x = 0;                 // the pointer, in pixels of the 8 × 8 cell grid
  int y = 0;
  bool repeating = false;    // the click made at the press repeats while held
  MouseContext context = MouseContext::none;  // the mouse context the click was made in
  double next_repeat = 0;    // machine time of the next repeat
};

// What a status update draws.
enum class StatusMode {
  full,           // the previous and the cursor cell, and the status line
  formula_field,  // the same without the cursor cell's formula: the field shows it
  text_writing,   // the previous cell only, while text entry fills the cells
  cursor_only,    // both cells and nothing of the status line
};

// What a field lets in, and what it draws besides its text.
enum class FieldKind {
  cell_text,  // any character; a deletion brings back the cell boundary marks "▐"
  name,       // any character, nothing drawn besides (file names, codes)
  digits,     // 0-9; another character beeps
  position,   // 0-9 and the comma; another character beeps
  formula,    // the formula characters, the hint line on row 24, F2 pointing
};

// The one input field of the program, as the line editor's last request
// placed it; its buffer is the state's input text.
struct EditField {
  int row = 25;
  int column = 1;
  int max_length = 0;
  FieldKind kind = FieldKind::name;
  int cursor = 1;        // 1-based position of the next character
  int insert_mode = 0;   // > 0 insert ("Einf"), < 0 overwrite ("Über"), 0 before the first field
  bool pointing = false; // formula fields: the cursor keys pick a cell reference
};

// The interactive program's state: the workbook with the window, cursor,
// input and traps around it, and the machine it runs on.
struct State : Workbook {
  explicit State(Machine& m) : machine(m) {}

  Machine& machine;
  Settings settings;
  ColourRoles colours;
  std::array<int, kLastColumn + 1> width_backup{};  // the widths before the width editor opened

  int window_top = 1;
  int window_bottom = 22;
  int cursor_row = 1;
  int cursor_column = 1;
  int cursor_window_row = 1;
  int previous_row = 1;
  int previous_column = 1;
  int previous_window_row = 1;

  // What the dialogue that reads keys now has set: the text of the last
  // field (the line editor's buffer), the save question's answer, the help
  // topic and mouse context, what a status update draws.
  std::string input_text;
  std::string answer;
  std::string help_topic;
  MouseContext mouse_context = MouseContext::none;
  StatusMode status_mode = StatusMode::full;
  long idle_start = 0;  // whole seconds of machine time of the last key
  EditField edit;
  MouseHold mouse_hold;
  std::deque<Key> mouse_typing;  // keys a click typed, handed out before the next poll

  const Menu* menu_bar = nullptr;  // the menu whose bar row 25 shows
  int thumb_row = 3;  // where the scroll-bar thumb was drawn last
  ExtendedReal calculator_memory;  // the calculator's memory, kept from one opening to the next
  std::array<KeptFormulas, 2> kept_formulas;  // what the passes over sheet A and B read, for the next
  Traps traps;
  bool running = true;

  Cell& cursor_cell() { return working.at(cursor_row, cursor_column); }
  const Cell& cursor_cell() const { return std::as_const(working).at(cursor_row, cursor_column); }
  Column& cursor_col() { return working.columns[cursor_column]; }
};

// Sets the idle start to now: every key read and every status update does.
void touch_idle(State& s);
