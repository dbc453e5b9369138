// The menu bars' click maps against the bars as they are drawn: the hot-key
// names stand where the configuration's keys put them.
#include "ui/screen/mouse_maps.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/menus/entry_menu.h"
#include "ui/menus/main_menu.h"
#include "platform/headless/headless_machine.h"
#include "ui/state/sheet_ops.h"

namespace {

Key named(const char* name) { return *name ? Key::function(std::stoi(name + 1)) : Key{}; }

TEST(MouseMaps, HotKeyNamesAreClickedWhereTheBarShowsThem) {
  struct Case {
    MouseContext context;
    const char* names[4];  // the bar's four hot keys in order; "" for a key the configuration lacks
    struct Click {
      int column;
      const char* name;  // the key the click gives, "" for none
    } clicks[8];
  } cases[] = {
      {MouseContext::main_menu, {"F6", "F7", "F9", "F8"}, {{68, "F6"}, {69, "F6"}, {70, ""}, {71, "F7"}, {73, ""}, {75, "F9"},
                                            {77, "F8"}, {79, "F8"}}},
      {MouseContext::main_menu, {"F10", "F7", "", "F8"}, {{68, "F10"}, {70, "F10"}, {71, ""}, {72, "F7"}, {74, ""}, {75, ""},
                                           {76, "F8"}, {79, "F8"}}},
      {MouseContext::entry_menu, {"", "F7", "F9", "F10"}, {{68, "F7"}, {69, "F7"}, {70, ""}, {71, "F9"}, {73, ""}, {74, "F10"},
                                             {76, "F10"}, {79, "F10"}}},
  };
  for (const Case& c : cases) {
    HeadlessMachine machine(std::filesystem::temp_directory_path());
    State s(machine);
    initial_state(s);
    HotKeys& k = s.settings.keys;
    bool main = c.context == MouseContext::main_menu;
    (main ? k.file_delete : k.row_column_menu) = named(c.names[0]);
    k.preview = named(c.names[1]);
    k.calculator = named(c.names[2]);
    k.menu_switch = named(c.names[3]);
    main ? draw_main_menu_bar(s) : draw_entry_menu_bar(s);
    s.mouse_context = c.context;
    std::optional<std::vector<ClickArea>> map = bar_map(s);
    ASSERT_TRUE(map);
    for (const auto& click : c.clicks) {
      std::optional<Key> key = key_at(*map, machine.video(), 25, click.column);
      std::string where = std::string(main ? "Haupt" : "Eingabe") + " column " + std::to_string(click.column);
      if (*click.name) {
        ASSERT_TRUE(key) << where;
        EXPECT_EQ(key->name(), click.name) << where;
        // The bar shows a letter of that name there, or the blank the
        // last name may grow into.
        char shown = static_cast<char>(machine.video().at(25, click.column).ch);
        EXPECT_TRUE(shown == ' ' || std::string(click.name).find(shown) != std::string::npos) << where;
      } else {
        EXPECT_FALSE(key) << where;
      }
    }
  }
}

// A command word answers from its first to its last letter, as the bar
// draws it; the blanks around it answer nothing.
TEST(MouseMaps, CommandWordsAreClickedWhereTheBarDrawsThem) {
  struct Case {
    bool main;
    int column;
    uint8_t scan;  // 0 for no command
  } cases[] = {
      {true, 1, 0},   {true, 2, scan::kAltL}, {true, 6, scan::kAltL}, {true, 7, 0},
      {true, 8, scan::kAltA}, {true, 18, scan::kAltA}, {true, 65, scan::kAltE}, {true, 66, 0},
      {false, 1, 0},  {false, 2, scan::kAltW}, {false, 5, scan::kAltW}, {false, 6, 0},
      {false, 53, scan::kAltUe}, {false, 61, scan::kAltUe}, {false, 62, 0},
  };
  for (const Case& c : cases) {
    HeadlessMachine machine(std::filesystem::temp_directory_path());
    State s(machine);
    initial_state(s);
    c.main ? draw_main_menu_bar(s) : draw_entry_menu_bar(s);
    s.mouse_context = c.main ? MouseContext::main_menu : MouseContext::entry_menu;
    std::optional<std::vector<ClickArea>> map = bar_map(s);
    ASSERT_TRUE(map);
    std::optional<Key> key = key_at(*map, machine.video(), 25, c.column);
    const std::string where = std::string(c.main ? "Haupt" : "Eingabe") + " column " + std::to_string(c.column);
    if (c.scan == 0) {
      EXPECT_FALSE(key) << where;
    } else {
      EXPECT_EQ(key, Key::extended(c.scan)) << where;
    }
  }
}

TEST(MouseMaps, AMarkedAreaCountsOnlyWhileTheScreenShowsItsMark) {
  constexpr ClickArea areas[] = {{25, 75, 79, keys::kEnter, 75, '('}, {25, 70, 79, keys::kEsc}};
  Video v;
  EXPECT_EQ(key_at(areas, v, 25, 77), keys::kEsc);  // the next area takes the click
  v.put(25, 75, "(", 0x07);
  EXPECT_EQ(key_at(areas, v, 25, 77), keys::kEnter);
  EXPECT_EQ(key_at(areas, v, 24, 77), std::nullopt);
  EXPECT_EQ(key_at(areas, v, 25, 69), std::nullopt);
}

}  // namespace
