/*
 * Runs a menu from its table: it draws the bar, reads a key, finds the first row that takes it and
 * lets the row's Then value choose the next step. The outer loop draws the bar again; the inner
 * one only reads further keys. The functions at the end are row actions shared by both menus.
 */
#include "ui/menus/menu_loop.h"

#include <string>

#include "ui/menus/cell_entry.h"
#include "ui/menus/menu_bar.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/navigation.h"

namespace {

bool takes(const State& s, const KeyMatch& match, Key key, bool clicked) {
  if (match.clicked_only && !clicked) return false;
  switch (match.kind) {
    case KeyMatch::extended:
      return key.is_scan(match.scan) || key.is_scan(match.other_scan);
    case KeyMatch::hot_key: {
      const Key hot = s.settings.keys.*match.hot;
      return !hot.empty() && key == hot;
    }
    case KeyMatch::other_sheet:
      // Ctrl+A counts only on sheet B and Ctrl+B only on sheet A; otherwise the key goes on to
      // later rows.
      return (key.is_char(1) && s.letter() == 'B') || (key.is_char(2) && s.letter() == 'A');
    case KeyMatch::typing:
      return key.is_printable();
    case KeyMatch::every_key:
      return true;
  }
  return false;
}

}  // namespace

const MenuRow& row_for(const State& s, const Menu& menu, Key key, bool clicked) {
  for (const MenuRow& row : menu.rows)
    if (takes(s, row.keys, key, clicked)) return row;
  return menu.rows.back();
}

Key menu_loop(State& s, const Menu& menu) {
  for (;;) {
    if (menu.status_with_bar) {
      status_update(s);
    } else {
      touch_idle(s);
    }
    draw_menu_bar(s, menu);
    for (Then then = Then::read_key; then == Then::read_key;) {
      s.help_topic = menu.help_topic;
      s.mouse_context = menu.mouse_context;
      const KeyRead read = read_key_noting_click(s);
      // Whatever an entry offers, its command puts there.
      s.input_text.clear();
      const MenuRow* row = &row_for(s, menu, read.key, read.clicked);
      // Tested before the call, so a leaving row may have no function, and its key goes back to
      // the caller unrun.
      if (row->then == Then::leave) return read.key;
      row->run(s, read.key);
      if (!s.running) return read.key;
      // The same key also goes to the last row, whose Then value replaces this one: after
      // Ctrl+PgDn it is the cursor row that updates the status.
      if (row->then == Then::cursor_keys) {
        row = &menu.rows.back();
        row->run(s, read.key);
      }
      then = row->then;
    }
  }
}

void page_with_status(State& s, Key key) {
  key.is_scan(scan::kPgUp) ? page_up(s) : page_down(s);
  status_update(s);
}

void sheet_end(State& s, Key key) { key.is_scan(scan::kCtrlPgUp) ? sheet_top(s) : sheet_bottom(s); }

void typed_entry(State& s, Key key) {
  // menu_loop has just emptied the input text, so an Alt command starts without text, while a
  // typed character becomes the first of its entry.
  s.input_text = std::string(1, static_cast<char>(key.code));
  run_entry_command(s, entry_command_for(key.code));
}

void cursor_with_status(State& s, Key key) {
  apply_cursor_key(s, key);
  status_update(s);
}
