#pragma once
// The interactive program's run state.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/config/settings.h"
#include "platform/machine.h"
#include "engine/sheet/workbook.h"
#include "ui/state/menu_layout.h"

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
  std::string context;       // the mouse context the click was made in
  double next_repeat = 0;    // machine time of the next repeat
};

// The one input field of the program; its buffer is the state's input text,
// its mode the status mode and its mouse context the state's mouse context.
struct EditField {
  int row = 25;
  int column = 1;
  int max_length = 0;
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

  // Shared buffers.
  std::string input_text;
  std::string answer;
  std::string help_topic;
  std::string mouse_context;
  int status_mode = 0;
  long idle_start = 0;  // whole seconds of machine time of the last key
  EditField edit;
  Key last_menu_key;          // the key the main or the entry menu read last
  std::string proposed_name;  // the name the save dialogue offers
  bool mouse_made = false;    // the mouse layer turned a click into the last key
  MouseHold mouse_hold;
  std::deque<Key> mouse_typing;  // keys a click typed, handed out before the next poll

  const Menu* menu_bar = nullptr;  // the menu whose bar row 25 shows
  int thumb_row = 3;  // where the scroll-bar thumb was drawn last
  long double calculator_memory = 0;  // the calculator's memory, kept from one opening to the next
  Traps traps;
  bool running = true;

  Cell& cursor_cell() { return working.at(cursor_row, cursor_column); }
  Column& cursor_col() { return working.columns[cursor_column]; }
};

// Sets the idle start to now: every key read and every status update does.
void touch_idle(State& s);
