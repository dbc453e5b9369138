#pragma once
// A menu as one table of every key it takes: which key, what it runs, what
// the menu does next, and the word or hot-key name that stands for it on the
// bar. The loop, the bar, the click map and the help topic all read it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/settings.h"
#include "platform/key.h"
#include "ui/state/mouse_context.h"

struct State;

using HotKeySlot = Key HotKeys::*;

// Which keys a row takes.
struct KeyMatch {
  enum Kind : uint8_t {
    extended,     // the extended keys scan and other_scan: an Alt letter, PgUp and PgDn ...
    hot_key,      // a hot key of the configuration
    other_sheet,  // Ctrl+A on sheet B, Ctrl+B on sheet A
    typing,       // a character above 31, which starts an entry into the cursor cell
    every_key,    // whatever no row above took: the cursor keys
  };
  Kind kind = every_key;
  uint8_t scan = 0;
  uint8_t other_scan = 0;
  HotKeySlot hot = nullptr;
  bool clicked_only = false;  // the key counts only when a click made it
};

constexpr KeyMatch alt_key(uint8_t scan) { return {KeyMatch::extended, scan, scan}; }
constexpr KeyMatch clicked_alt_key(uint8_t scan) { return {KeyMatch::extended, scan, scan, nullptr, true}; }
constexpr KeyMatch extended_keys(uint8_t scan, uint8_t other) { return {KeyMatch::extended, scan, other}; }
constexpr KeyMatch hot_key(HotKeySlot slot) { return {KeyMatch::hot_key, 0, 0, slot}; }
constexpr KeyMatch other_sheet_key() { return {KeyMatch::other_sheet}; }
constexpr KeyMatch typed_character() { return {KeyMatch::typing}; }
constexpr KeyMatch every_other_key() { return {KeyMatch::every_key}; }

// What the menu does once a row has run.
enum class Then : uint8_t {
  read_key,     // reads the next key, the bar as it stands
  redraw,       // draws its bar again, then reads
  cursor_keys,  // hands the key on to its last row, the cursor keys, which says what next
  leave,        // ends and hands the key to whoever opened it, which runs the row
};

// A command word on row 25: the key part in the key colours, the rest in the
// highlight colours. A click answers the word without the blanks around it.
struct BarWord {
  int column = 0;  // 0: the row has no word on the bar
  std::string_view key_part;  // UTF-8 source text
  std::string_view rest;
};

struct MenuRow {
  KeyMatch keys;
  void (*run)(State&, Key);  // nullptr only for a row that leaves with nothing to run
  Then then;
  BarWord word{};
  int name_place = 0;  // 1 to 4: the hot key's name stands at this place among the names from column 68
};

struct Menu {
  MouseContext mouse_context;
  std::string_view help_topic;
  std::span<const MenuRow> rows;  // the first row that takes a key runs; the last takes every key
  bool status_with_bar;           // each drawing of the bar comes with a status update
};

// The hot-key names stand from column 68 in the key colours, one blank after
// each place once a name stands before it; a key the configuration lacks
// leaves its place empty.
inline constexpr int kHotKeyNamesColumn = 68;
inline constexpr int kHotKeyPlaces = 4;

struct HotKeyName {
  int first;  // the columns a click answers
  int last;
  Key key;
};

struct HotKeyNames {
  std::string text;  // as the bar writes it from column 68
  std::vector<HotKeyName> names;
};
HotKeyNames hot_key_names(const HotKeys& keys, const Menu& menu);

// Columns of the word on the bar without the blanks around it.
struct WordColumns {
  int first;
  int last;
};
WordColumns word_columns(const BarWord& word);
