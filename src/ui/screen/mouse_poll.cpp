#include "ui/screen/mouse_poll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/screen/mouse_hold.h"
#include "ui/screen/mouse_maps.h"
#include "ui/screen/navigation.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"
#include "ui/state/file_list_layout.h"

namespace {

using Click = MouseClick;

Click key_or_nothing(std::optional<Key> key) { return {key, false}; }

void remember_position(State& s) {
  s.previous_row = s.cursor_row;
  s.previous_column = s.cursor_column;
  s.previous_window_row = s.cursor_window_row;
}

// The used column whose cells contain screen column c: the last one that
// starts at c or before.
int column_at(const State& s, int c) {
  int found = 1;
  for (int k = 1; k <= kMaxUsedColumns && s.working.columns[k].width > 0; ++k)
    if (s.working.columns[k].start <= c) found = k;
  return found;
}

void move_cursor_to(State& s, int window_row, int c) {
  remember_position(s);
  s.cursor_row = s.window_top + window_row - 1;
  s.cursor_window_row = window_row;
  s.cursor_column = column_at(s, c);
}

// The cell cursor and nothing of the status line; the field's own mode
// comes back afterwards, so that it keeps its characters.
void update_cursor_only(State& s) {
  StatusMode mode = s.status_mode;
  s.status_mode = StatusMode::cursor_only;
  status_update(s);
  s.status_mode = mode;
}

// The scroll bar, rows 3 to 22: row 3 shows the sheet from row 1, row 22
// from row 75. The cursor keeps its sheet row while that stays visible.
void jump_window(State& s, int r) {
  int old_top = s.window_top;
  int top = static_cast<int>(std::nearbyint((r - 1) * 3.9 - 7));
  s.window_top = top;
  s.window_bottom = top + 21;
  s.cursor_window_row += old_top - top;
  int f = s.frozen();
  if (s.cursor_window_row > 22) {
    s.cursor_window_row = 22;
    s.cursor_row = s.window_bottom;
  }
  if (s.cursor_window_row < f + 2) {
    s.cursor_window_row = f + 1;
    s.cursor_row = f + s.window_top;
  }
  remember_position(s);
  draw_sheet(s);
  status_update(s);
}

// The text goes into the dialogue's field as if typed there.
void type_into_field(State& s, const std::string& text) {
  Video& v = s.machine.video();
  std::string shown = text;
  if (static_cast<int>(shown.size()) < s.edit.max_length) shown.resize(static_cast<size_t>(s.edit.max_length), '_');
  v.put(s.edit.row, s.edit.column, shown, cell_colours(s));
  s.input_text = text;
  s.edit.cursor = static_cast<int>(text.size()) + 1;
  v.cursor.col = std::min(Video::kCols, s.edit.column + static_cast<int>(text.size()));
}

// The word under the pointer: up to the blanks on either side, but not left
// of column leftmost.
std::string word_at(const Video& v, int r, int c, int leftmost) {
  int first = c;
  while (first > leftmost && v.at(r, first - 1).ch != ' ') --first;
  int last = c;
  while (last < Video::kCols && v.at(r, last + 1).ch != ' ') ++last;
  return v.text(r, first, last - first + 1);
}

// Grid rows in the menus and most dialogues: a cell takes the cursor, the
// arrows of column 80 are Up and Down, the bar between them jumps.
Click sheet_click(State& s, int r, int c) {
  int w = r - 1;
  if (c >= kFirstCellScreenColumn && c <= kLastCellScreenColumn) {
    if (w <= s.frozen()) return {};
    move_cursor_to(s, w, c);
    status_update(s);
    return {std::nullopt, true};
  }
  if (c != 80) return {};
  if (r == 2) return {Key::extended(scan::kUp), true};
  if (r == 23) return {Key::extended(scan::kDown), true};
  jump_window(s, r);
  return {std::nullopt, true};
}

// Row 1: "≡≡" ends the program, the ruler opens the column widths, "?" the help.
Click top_row_click(State& s, int c) {
  if (c == 80) {
    if (s.traps.help_viewer) s.traps.help_viewer(s);
    return {};
  }
  if (in_context(s, MouseContext::load_name) || in_context(s, MouseContext::position)) return {};
  // The row and column menu's field takes no commands.
  if (in_context(s, MouseContext::row_column_code)) return {};
  return key_or_nothing(Key::extended(c <= 2 ? scan::kAltE : scan::kAltB));
}

// Row fields: a grid row types its number and confirms it.
Click row_range_click(State& s, int r, int c) {
  if (r < 2 || r > 23) return {};
  s.machine.video().cursor.visible = false;
  int w = r - 1;
  if (c >= kFirstCellScreenColumn && c <= kLastCellScreenColumn) {
    int row = w <= s.frozen() ? w : s.window_top + w - 1;
    if (row > s.frozen()) {
      remember_position(s);
      s.cursor_row = row;
      s.cursor_window_row = w;
      update_cursor_only(s);
    }
    type_into_field(s, std::to_string(row));
    return key_or_nothing(keys::kEnter);
  }
  if (c == 80 && (r == 2 || r == 23)) {
    r == 2 ? page_up(s) : page_down(s);
    update_cursor_only(s);
    return {std::nullopt, true};
  }
  return {};
}

// Target fields "row,column": a cell types its position and confirms it; the
// arrows page so that the target can be looked for.
Click copy_click(State& s, int r, int c) {
  if (c < kFirstCellScreenColumn) {
    s.machine.beep();
    return {};
  }
  int w = r - 1;
  if (c <= kLastCellScreenColumn) {
    if (w <= s.frozen()) return {};
    move_cursor_to(s, w, c);
    status_update(s);
    type_into_field(s, std::to_string(s.cursor_row) + "," + std::to_string(s.cursor_column));
    return key_or_nothing(keys::kEnter);
  }
  if (r != 2 && r != 23) return {};
  Video& v = s.machine.video();
  // The status line covers the editor's "Einf" or "Über".
  std::string indicator = v.text(24, 76, 4);
  r == 2 ? page_up(s) : page_down(s);
  status_update(s);
  v.put(24, 76, indicator, bar_colours(s));
  return {std::nullopt, true};
}

// A name of the load list: the first click puts it into the field, a click on
// the name the field holds confirms it.
Click load_click(State& s, int r, int c) {
  const Video& v = s.machine.video();
  const VideoCell& cell = v.at(r, c);
  // The list, in the colours the load dialogue draws it in.
  bool on_list = r >= kFileListFirstRow && r <= kFileListLastRow && c >= kFileListFirstColumn && cell.ch != ' ' &&
                 cell.attr == attr(s.colours.bar_text, s.colours.cell_text);
  if (!on_list) {
    s.machine.beep();
    return {};
  }
  std::string word = word_at(v, r, c, kFileListFirstColumn);
  if (!s.input_text.empty() && s.input_text == word) return key_or_nothing(keys::kEnter);
  type_into_field(s, word);
  return {};
}

// File deletion: a name of the list goes into the name field, replacing what
// the field holds; a click on the name the field holds confirms it.
Click delete_click(State& s, int r, int c) {
  const Video& v = s.machine.video();
  if (r == 25) return key_or_nothing(key_at(delete_answer_map(), v, r, c));
  if (r < 2 || r > 22 || v.at(r, c).ch == ' ') return {};
  // Only the name prompt takes names; the closing question wants j or n.
  if (!shows(v, kDeleteNameWords[0])) return {};
  std::string word = word_at(v, r, c, 1);
  if (word == word_at(v, 25, kDeleteNameColumn, kDeleteNameColumn)) return key_or_nothing(keys::kEnter);
  int shown = 0;
  for (int col = kDeleteNameColumn; col < kDeleteNameColumn + kDeleteNameLength; ++col)
    if (v.at(25, col).ch != ' ') shown = col - kDeleteNameColumn + 1;
  for (int i = 0; i < shown; ++i) s.mouse_typing.push_back(keys::kBackspace);
  for (char ch : word) s.mouse_typing.push_back(Key::character(static_cast<uint8_t>(ch)));
  return {};
}

// Formula fields: the words of the hint line on row 24 and, while pointing,
// the grid, where a click on a cell picks it.
Click formula_click(State& s, int r, int c) {
  const Video& v = s.machine.video();
  if (r == 24) {
    std::optional<Key> key;
    for (const HintBlock& block : formula_hint_blocks())
      if (v.at(24, block.mark_column).ch == block.mark) key = key_at(block.areas, v, r, c);
    return key_or_nothing(key);
  }
  if (r < 2 || r > 23 || !s.edit.pointing) return {};
  Click click = sheet_click(s, r, c);
  // A click that gives no key confirms the pointed cell where it lands on
  // background 0 (as shipped: the row numbers), so that a click on a cell
  // chooses it and the next one takes it. A click on the scroll bar only
  // moves the window: it chose no cell.
  const bool scroll_bar = c == 80 && r > 2 && r < 23;
  if (!click.key && !scroll_bar && (v.at(r, c).attr >> 4) == 0) return key_or_nothing(keys::kEnter);
  return click;
}

Click grid_click(State& s, int r, int c) {
  for (MouseContext quiet : {MouseContext::row_column_code, MouseContext::save_name, MouseContext::printer_ready, MouseContext::overwrite, MouseContext::sort_order})
    if (in_context(s, quiet)) return {};
  if (in_context(s, MouseContext::save_question)) return key_or_nothing(key_at(click_areas(kSaveAnswerWords), s.machine.video(), r, c));
  if (in_context(s, MouseContext::position)) return copy_click(s, r, c);
  return sheet_click(s, r, c);
}

// Dispatches the click of the held buttons and arranges its repeating.
std::optional<Key> click(State& s) {
  MouseHold& h = s.mouse_hold;
  if (s.mouse_context == MouseContext::none) {
    h.repeating = false;
    return std::nullopt;
  }
  MouseContext context = s.mouse_context;
  Click c = click_dispatch(s, h.x, h.y, h.buttons);
  if (c.repeats) {
    hold_repeat(s, context);
  } else {
    h.repeating = false;
  }
  return c.key;
}

}  // namespace

MouseClick click_dispatch(State& s, int x, int y, uint8_t buttons) {
  if (buttons == 2) return key_or_nothing(keys::kEsc);
  if (buttons == 4) {
    Key menu_switch = s.settings.keys.menu_switch;
    return key_or_nothing(menu_switch.empty() ? std::nullopt : std::optional<Key>(menu_switch));
  }
  // 8 pixels to a character in both directions.
  int r = y / 8 + 1;
  int c = x / 8 + 1;
  if (r < 1 || r > Video::kRows || c < 1 || c > Video::kCols) return {};
  if (in_context(s, MouseContext::formula)) return formula_click(s, r, c);
  if (in_context(s, MouseContext::delete_files)) return delete_click(s, r, c);
  if (in_context(s, MouseContext::line_drawing)) return key_or_nothing(key_at(click_areas(kLineDrawingWords), s.machine.video(), r, c));
  if (in_context(s, MouseContext::row_range)) return row_range_click(s, r, c);
  if (r == 1) return top_row_click(s, c);
  if (in_context(s, MouseContext::load_name)) return load_click(s, r, c);
  if (r <= 23) return grid_click(s, r, c);
  if (auto map = bar_map(s)) return key_or_nothing(key_at(*map, s.machine.video(), r, c));
  s.machine.beep();
  return {};
}

std::optional<Key> mouse_poll(State& s, const MouseReport& report) {
  if (!hold_take_report(s.mouse_hold, report)) return std::nullopt;
  return click(s);
}

std::optional<Key> mouse_pending(State& s) {
  if (!s.mouse_typing.empty()) {
    Key key = s.mouse_typing.front();
    s.mouse_typing.pop_front();
    return key;
  }
  if (!hold_due(s)) return std::nullopt;
  return click(s);
}
