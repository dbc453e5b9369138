#pragma once
// The settings of ZELLWERK.CFG and the colour roles, as plain data.
#include <array>
#include <string>

#include "platform/key.h"

struct HotKeys {
  Key help;
  Key quick_save;
  Key row_column_menu;
  Key file_delete;
  Key preview;
  Key calculator;
  Key menu_switch;
};

struct Settings {
  HotKeys keys;
  int saver_delay = 0;       // minutes without a key before the screen saver; 0 = never
  std::string printer_port;  // "LPT1:" … "LPT3:"
  int page_row = 0;          // row of the paper-change pause; 99 = no pause
  char pause_wait = 0;       // 'J' or 'N': wait for a key at the pause (empty counts as N)
  char form_feed = 0;        // 'J' or 'N': form feed after each printed part
};

// Text-mode colour numbers 0 to 15 for each place on the screen.
struct ColourRoles {
  int cell_bg = 0;
  int cell_text = 0;
  int bar_bg = 0;
  int bar_text = 0;
  int highlight_text = 0;
  int cursor_bg = 0;
  int cursor_text = 0;
  int key_bg = 0;
  int key_text = 0;
  std::array<int, 4> calculator{};  // configuration lines 20 to 23
  std::array<int, 3> preview{};     // configuration lines 24 to 26
  friend bool operator==(const ColourRoles&, const ColourRoles&) = default;
};
