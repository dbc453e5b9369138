// The two menus' tables against what the program does with them: every row
// takes the keys it names (none is hidden behind an earlier row), and the bar
// answers a click exactly where it draws the word.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "ui/menus/entry_menu.h"
#include "ui/menus/main_menu.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_loop.h"
#include "ui/screen/mouse_maps.h"
#include "ui/state/sheet_ops.h"

namespace {

struct Fixture {
  Fixture() : machine(std::filesystem::temp_directory_path()), s(machine) {
    initial_state(s);
    HotKeys& k = s.settings.keys;
    k.help = Key::function(1);
    k.quick_save = Key::function(2);
    k.row_column_menu = Key::function(5);
    k.file_delete = Key::function(6);
    k.preview = Key::function(7);
    k.menu_switch = Key::function(8);
    k.calculator = Key::function(9);
  }
  HeadlessMachine machine;
  State s;
};

struct NamedMenu {
  const char* name;
  const Menu& menu;
};
const NamedMenu kMenus[] = {{"Haupt", kMainMenu}, {"Eingabe", kEntryMenu}};

// Keys the row says it takes, as a user can press them on sheet A.
std::vector<Key> keys_of(const State& s, const KeyMatch& m) {
  switch (m.kind) {
    case KeyMatch::extended:
      return {Key::extended(m.scan), Key::extended(m.other_scan)};
    case KeyMatch::hot_key:
      return {s.settings.keys.*m.hot};
    case KeyMatch::other_sheet:
      return {Key::character(2)};
    case KeyMatch::typing:
      return {Key::character('7'), Key::character('('), Key::character('a'), Key::character(' '),
              Key::character(0x81)};
    case KeyMatch::every_key:
      return {Key::extended(scan::kUp), Key::extended(scan::kHome), keys::kEnter, keys::kEsc, Key::character(1)};
  }
  return {};
}

TEST(MenuTable, EveryRowTakesTheKeysItNames) {
  Fixture f;
  for (const NamedMenu& m : kMenus) {
    ASSERT_EQ(m.menu.rows.back().keys.kind, KeyMatch::every_key) << m.name << ": the last row takes every key";
    for (size_t i = 0; i < m.menu.rows.size(); ++i) {
      const MenuRow& row = m.menu.rows[i];
      for (Key key : keys_of(f.s, row.keys)) {
        const std::string where = std::string(m.name) + " row " + std::to_string(i) + " key {" +
                                  std::to_string(key.code) + "," + std::to_string(key.scan) + "}";
        EXPECT_EQ(&row_for(f.s, m.menu, key, row.keys.clicked_only), &row) << where;
        // A key that only a click may give is the cursor keys' when typed.
        if (row.keys.clicked_only) {
          EXPECT_EQ(&row_for(f.s, m.menu, key, false), &m.menu.rows.back()) << where;
        }
      }
      EXPECT_TRUE(row.run != nullptr || row.then == Then::leave) << m.name << " row " << i;
    }
  }
}

// A key the other sheet's switch takes on sheet B is the cursor keys' on A,
// and the other way round.
TEST(MenuTable, TheSheetKeysGoToTheOtherSheetOnly) {
  Fixture f;
  for (const NamedMenu& m : kMenus) {
    const MenuRow& last = m.menu.rows.back();
    EXPECT_EQ(&row_for(f.s, m.menu, Key::character(1), false), &last) << m.name << ": Ctrl+A on sheet A";
    EXPECT_NE(&row_for(f.s, m.menu, Key::character(2), false), &last) << m.name << ": Ctrl+B on sheet A";
  }
}

TEST(MenuTable, EachBarNamesFourHotKeysOnceAndEveryWordIsAnAltKey) {
  for (const NamedMenu& m : kMenus) {
    std::set<int> places;
    for (const MenuRow& row : m.menu.rows) {
      if (row.name_place != 0) {
        EXPECT_EQ(row.keys.kind, KeyMatch::hot_key) << m.name;
        EXPECT_TRUE(places.insert(row.name_place).second) << m.name << " place " << row.name_place;
      }
      if (row.word.column != 0) {
        EXPECT_EQ(row.keys.kind, KeyMatch::extended) << m.name << " " << row.word.rest;
      }
    }
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4})) << m.name;
  }
}

// The screen decides: each run of letters left of the names answers one key
// of its menu over its whole length, a blank answers nothing. Moving a word
// in the table moves both; a column written anywhere else would part them.
TEST(MenuTable, TheBarIsClickedWhereItDrawsEachWord) {
  for (const NamedMenu& m : kMenus) {
    Fixture f;
    draw_menu_bar(f.s, m.menu);
    f.s.mouse_context = m.menu.mouse_context;
    const std::vector<ClickArea> map = *bar_map(f.s);
    const Video& v = f.machine.video();
    std::set<uint8_t> clicked;
    std::optional<Key> run_key;
    for (int c = 1; c < kHotKeyNamesColumn; ++c) {
      const std::string where = std::string(m.name) + " column " + std::to_string(c);
      const std::optional<Key> key = key_at(map, v, 25, c);
      if (v.at(25, c).ch == ' ') {
        EXPECT_FALSE(key) << where;
        run_key.reset();
        continue;
      }
      ASSERT_TRUE(key) << where;
      if (run_key) {
        EXPECT_EQ(*key, *run_key) << where << ": one word, one key";
      } else {
        EXPECT_TRUE(clicked.insert(key->scan).second) << where << ": a second word for the same key";
        EXPECT_NE(row_for(f.s, m.menu, *key, false).word.column, 0) << where << ": the key of a word";
      }
      run_key = key;
    }
    size_t words = 0;
    for (const MenuRow& row : m.menu.rows) words += row.word.column != 0;
    EXPECT_EQ(clicked.size(), words) << m.name << ": every word is on the bar";
  }
}

}  // namespace
