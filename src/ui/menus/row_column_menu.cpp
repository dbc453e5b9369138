#include "ui/menus/row_column_menu.h"

#include <string>
#include <string_view>

#include "ui/editor/edit_line.h"
#include "ui/ops/column_range_operations.h"
#include "ui/ops/prompt_line.h"
#include "ui/ops/row_freeze.h"
#include "ui/ops/row_operations.h"
#include "ui/ops/sort.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

struct MenuCode {
  std::string_view code;
  void (*run)(State&);
};

// The twelve codes. An entry that only straddles a blank of the code list
// ("E ") is no code: the menu is shown again.
constexpr MenuCode kCodes[] = {
    {"ZE", insert_rows}, {"ZL", delete_rows}, {"ZK", copy_rows}, {"ZT", swap_rows},
    {"ZS", sort_table},  {"ZF", freeze_rows},
    {"SE", insert_into_column_range}, {"SL", delete_from_column_range},
    {"SK", copy_column_range},        {"ST", swap_column_ranges},
    {"SS", sort_column},              {"SF", freeze_column},
};

const MenuCode* find_code(std::string_view entry) {
  for (const MenuCode& c : kCodes)
    if (c.code == entry) return &c;
  return nullptr;
}

void draw_menu(State& s) {
  Video& v = s.machine.video();
  v.fill(25, 1, Video::kCols, ' ', highlight_colours(s));
  draw_prompt_words(s, kRowColumnWords, 25);
  v.fill(25, 71, 4, '_', cell_colours(s));
}

// The two letters typed, or nothing after Esc or an empty Return.
std::string read_code(State& s) {
  // The topic stays for the fields of the chosen operation.
  edit_line(s, {.column = 72,
                .width = 2,
                .return_hint = true,
                .help_topic = "#ZEILEN/SPALTENMENUE#",
                .mouse = MouseContext::row_column_code});
  return s.input_text;
}

}  // namespace

void row_column_menu(State& s) {
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;
  const MenuCode* chosen = nullptr;
  while (chosen == nullptr) {
    draw_menu(s);
    std::string entry = read_code(s);
    if (entry.empty()) return;
    chosen = find_code(cp437_upper(entry));
  }
  s.current_flags().calculated = false;
  s.mouse_context = MouseContext::none;
  chosen->run(s);
}
