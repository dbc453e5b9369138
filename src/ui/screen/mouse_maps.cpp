#include "ui/screen/mouse_maps.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "platform/cp437.h"

namespace {

constexpr Key ch(char c) { return Key::character(static_cast<uint8_t>(c)); }
constexpr Key alt(uint8_t scan_code) { return Key::extended(scan_code); }

constexpr Key kEnter = keys::kEnter;
constexpr Key kEsc = keys::kEsc;

// The Return hint "(◄─┘)" that the editor shows at column 75 of the
// row-and-column menu once two letters are typed.
constexpr ClickArea kReturnHint[] = {{25, 75, 79, kEnter, 75, '('}};

// The name field of "  Abspeichern:  Dateiname (ohne Erw.) ".
constexpr ClickArea kSaveName[] = {{25, 40, 47, kEnter}};
// "(Return) = im ZELLWERK-Format    (A) = als ASCII-Datei".
constexpr ClickArea kSaveFormat[] = {{25, 20, 27, kEnter}, {25, 53, 55, ch('A')}};
// "(j)a oder (n)ein".
constexpr ClickArea kOverwrite[] = {{25, 60, 63, ch('j')}, {25, 70, 75, ch('n')}};
// "Ist der Drucker bereit ?   (J)a oder (N)ein".
constexpr ClickArea kPrinterReady[] = {{25, 31, 34, ch('j')}, {25, 41, 46, ch('n')}};


// "(j) oder (n)" of the closing question and "(Esc)=Abbruch" of the name
// prompt share row 25; each answers only while its prompt is shown, so that
// a click on the name field types no "j".
constexpr ClickArea kDeleteAnswers[] = {
    {25, 50, 52, ch('j'), 51, 'j'}, {25, 59, 61, ch('n'), 60, 'n'}, {25, 66, 70, kEsc, 67, 'E'}};

// A context's bar map: the words its prompt draws, and areas of its own.
struct ContextMap {
  MouseContext context;
  std::span<const PromptWord> words;
  std::span<const ClickArea> areas;
};

constexpr ContextMap kBarMaps[] = {
    {MouseContext::row_column_code, kRowColumnWords, kReturnHint},
    {MouseContext::save_name, {}, kSaveName},
    {MouseContext::save_format, {}, kSaveFormat},
    {MouseContext::overwrite, {}, kOverwrite},
    {MouseContext::printer_ready, {}, kPrinterReady},
    {MouseContext::sort_order, kSortOrderWords, {}},
    {MouseContext::freeze, kFreezeWords, {}},
};

// The hot-key names stand from column 68 as the menu bar writes them: one
// blank between them, so a three-letter F10 moves the ones after it. The
// last reaches to column 79, where an F10 would end.
void add_hot_keys(std::vector<ClickArea>& map, const HotKeys& hot, const std::array<HotKeySlot, 4>& slots) {
  int written = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    Key key = hot.*slots[i];
    if (written > 0) ++written;
    if (key.empty()) continue;
    int length = static_cast<int>(key.name().size());
    int first = 68 + written;
    int last = i + 1 == slots.size() ? std::max(79, first + length - 1) : first + length - 1;
    map.push_back({25, first, last, key});
    written += length;
  }
}

}  // namespace

std::optional<Key> key_at(std::span<const ClickArea> areas, const Video& v, int row, int column) {
  for (const ClickArea& a : areas) {
    if (a.row != row || column < a.first || column > a.last) continue;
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
  for (const MenuCommand& command : menu.commands) {
    if (command.run == nullptr) continue;
    // The word as the bar draws it, without the blanks around it.
    const std::string word = std::string(command.key_part) + std::string(command.rest);
    const size_t first = word.find_first_not_of(' ');
    const size_t last = word.find_last_not_of(' ');
    const int blanks = static_cast<int>(first);
    const int length = screen_length(std::string_view(word).substr(first, last - first + 1));
    map.push_back({25, command.column + blanks, command.column + blanks + length - 1, Key::extended(command.scan)});
  }
  add_hot_keys(map, s.settings.keys, menu.hot_keys);
  map.push_back({24, 2, 6, Key::character(s.letter() == 'A' ? 2 : 1)});
  return map;
}

}  // namespace

std::optional<std::vector<ClickArea>> bar_map(const State& s) {
  if (s.menu_bar != nullptr && in_context(s, s.menu_bar->mouse_context)) return menu_bar_map(s, *s.menu_bar);
  for (const ContextMap& m : kBarMaps) {
    if (!in_context(s, m.context)) continue;
    std::vector<ClickArea> map = click_areas(m.words);
    map.insert(map.end(), m.areas.begin(), m.areas.end());
    return map;
  }
  return std::nullopt;
}

std::vector<ClickArea> click_areas(std::span<const PromptWord> words) {
  std::vector<ClickArea> areas;
  for (const PromptWord& w : words) {
    const int length = w.clicked > 0 ? w.clicked : screen_length(w.text);
    areas.push_back({w.row, w.column, w.column + length - 1, w.key});
  }
  return areas;
}
std::span<const ClickArea> delete_answer_map() { return kDeleteAnswers; }

std::vector<HintBlock> formula_hint_blocks() {
  // The character inside a word's brackets, and where it stands.
  auto inner = [](const PromptWord& w) { return std::pair{w.column + 1, static_cast<uint8_t>(cp437(w.text)[1])}; };
  std::vector<HintBlock> blocks;
  for (const HintWords& hint : kFormulaHints) {
    HintBlock block;
    std::tie(block.mark_column, block.mark) = inner(hint.words[hint.mark]);
    block.areas = click_areas(hint.words);
    if (hint.each_marked)
      for (size_t i = 0; i < block.areas.size(); ++i)
        std::tie(block.areas[i].mark_column, block.areas[i].mark) = inner(hint.words[i]);
    blocks.push_back(std::move(block));
  }
  return blocks;
}

bool in_context(const State& s, MouseContext context) { return s.mouse_context == context; }
