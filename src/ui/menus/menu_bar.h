#pragma once
// The menu bars on row 25: words in the highlight colours, their key letters
// in the key colours, and the names of four hot keys from column 68.
#include <initializer_list>
#include <string_view>

#include "ui/state/state.h"

struct MenuWord {
  int column;
  std::string_view key_part;  // UTF-8 source text
  std::string_view rest;
};

void draw_menu_bar(State& s, std::initializer_list<MenuWord> words, std::initializer_list<Key> hot_keys);
