#pragma once
// A menu as one list of its commands: the Alt key, the word on the bar,
// where a click answers it and what it runs. The menu bar that is drawn
// tells the mouse layer which list counts.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/config/settings.h"
#include "ui/state/mouse_context.h"

struct State;

struct MenuCommand {
  uint8_t scan = 0;           // the Alt letter; 0 for a word that is only drawn
  int column = 0;             // where the word starts on row 25
  std::string_view key_part;  // UTF-8 source text, in the key colours
  std::string_view rest;      // in the highlight colours; a click answers the word without its blanks
  void (*run)(State&) = nullptr;
  bool ends_with_status = false;  // the command updates the status line itself
};

using HotKeySlot = Key HotKeys::*;

struct Menu {
  MouseContext mouse_context;
  std::string_view help_topic;
  std::span<const MenuCommand> commands;
  std::array<HotKeySlot, 4> hot_keys;  // their names stand from column 68
};
