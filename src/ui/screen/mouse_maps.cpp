/*
 * Turns the word lists of the prompts into click areas and looks up the key under a screen
 * position. bar_map picks the list from the current mouse context, click_areas turns its words
 * into column ranges, and key_at walks the result in order. Bar maps are built anew on each call,
 * so they follow the present menu, hot keys and edit field.
 */
#include "ui/screen/mouse_maps.h"

#include <string>

#include "platform/cp437.h"
#include "ui/state/menu_layout.h"

namespace {

constexpr Key kEnter = keys::kEnter;

// A context's bar map: the words its prompt draws and those the line editor
// draws beside its field.
struct ContextMap {
  MouseContext context;
  std::span<const PromptWord> words;
  std::span<const PromptWord> editor_words = {};
  bool field_confirms = false;  // a click on the field the editor placed is Return
};

constexpr ContextMap kBarMaps[] = {
    {MouseContext::row_column_code, kRowColumnWords, kReturnHintWords},
    {MouseContext::save_name, {}, {}, true},
    {MouseContext::save_format, kSaveFormatWords, {}},
    {MouseContext::overwrite, kOverwriteWords, {}},
    {MouseContext::printer_ready, kPrinterReadyWords, {}},
    {MouseContext::sort_order, kSortOrderWords, {}},
    {MouseContext::freeze, kFreezeWords, {}},
};

}  // namespace

std::optional<Key> key_at(std::span<const ClickArea> areas, const Video& v, int row, int column) {
  for (const ClickArea& a : areas) {
    if (a.row != row || column < a.first || column > a.last) continue;
    // A failed mark passes on to the next area, so overlapping areas can answer for different
    // words.
    if (a.mark_column != 0 && v.at(a.row, a.mark_column).ch != a.mark) continue;
    return a.key;
  }
  return std::nullopt;
}

namespace {

// The words of the menu bar on screen, its hot-key names and the sheet
// marker, which switches to the other sheet.
std::vector<ClickArea> menu_bar_map(const State& s, const Menu& menu) {
  std::vector<ClickArea> map;
  for (const MenuRow& row : menu.rows) {
    // Column 0 marks a row without a word on the bar.
    if (row.word.column == 0) continue;
    const WordColumns word = word_columns(row.word);
    map.push_back({25, word.first, word.last, Key::extended(row.keys.scan)});
  }
  for (const HotKeyName& name : hot_key_names(s.settings.keys, menu).names)
    map.push_back({25, name.first, name.last, name.key});
  // On sheet A the marker sends character 2 (Ctrl+B), on sheet B character 1 (Ctrl+A).
  map.push_back({24, 2, 6, Key::character(s.letter() == 'A' ? 2 : 1)});
  return map;
}

}  // namespace

std::optional<std::vector<ClickArea>> bar_map(const State& s) {
  if (s.menu_bar != nullptr && in_context(s, s.menu_bar->mouse_context)) return menu_bar_map(s, *s.menu_bar);
  for (const ContextMap& m : kBarMaps) {
    if (!in_context(s, m.context)) continue;
    std::vector<ClickArea> map = click_areas(m.words);
    for (const ClickArea& a : click_areas(m.editor_words)) map.push_back(a);
    const EditField& f = s.edit;
    // Both ends count: a field at column 10 with max_length 8 covers columns 10 to 17.
    if (m.field_confirms) map.push_back({f.row, f.column, f.column + f.max_length - 1, kEnter});
    return map;
  }
  // No map at all makes click_dispatch beep, while a map without a hit stays silent.
  return std::nullopt;
}

std::vector<ClickArea> click_areas(std::span<const PromptWord> words) {
  std::vector<ClickArea> areas;
  for (const PromptWord& w : words) {
    // A positive clicked overrides the drawn length; at column 5 a length of 4 covers columns 5 to
    // 8.
    const int length = w.clicked > 0 ? w.clicked : screen_length(w.text);
    ClickArea area{w.row, w.column, w.column + length - 1, w.key};
    if (w.while_shown) {
      // The mark is the word's second character, so column + 1 goes with index 1 and the text
      // needs at least two characters.
      area.mark_column = w.column + 1;
      area.mark = static_cast<uint8_t>(cp437(w.text)[1]);
    }
    areas.push_back(area);
  }
  return areas;
}

bool shows(const Video& v, const PromptWord& word) {
  const std::string text = cp437(word.text);
  // After cp437 one byte is one column, so the size is the width to read.
  return v.text(word.row, word.column, static_cast<int>(text.size())) == text;
}

std::vector<ClickArea> delete_answer_map() {
  std::vector<ClickArea> map = click_areas(kDeleteNameWords);
  for (const ClickArea& a : click_areas(kDeleteAnotherWords)) map.push_back(a);
  return map;
}

std::vector<HintBlock> formula_hint_blocks() {
  std::vector<HintBlock> blocks;
  for (const HintWords& hint : kFormulaHints) {
    // The block is there while its mark word's inner character is.
    const PromptWord& mark = hint.words[hint.mark];
    blocks.push_back({mark.column + 1, static_cast<uint8_t>(cp437(mark.text)[1]), click_areas(hint.words)});
  }
  return blocks;
}

bool in_context(const State& s, MouseContext context) { return s.mouse_context == context; }
