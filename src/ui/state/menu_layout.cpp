/*
 * Works out which columns of the menu bar on row 25 belong to each hot-key name and command word.
 */
#include "ui/state/menu_layout.h"

#include <algorithm>

#include "ui/state/prompt_words.h"

HotKeyNames hot_key_names(const HotKeys& keys, const Menu& menu) {
  HotKeyNames out;
  for (int place = 1; place <= kHotKeyPlaces; ++place) {
    if (!out.text.empty()) out.text += ' ';
    Key key;
    // A row with a name_place must have its hot slot set, as it is read here unchecked.
    for (const MenuRow& row : menu.rows)
      if (row.name_place == place) key = keys.*row.keys.hot;
    if (key.empty()) continue;
    const int first = kHotKeyNamesColumn + static_cast<int>(out.text.size());
    out.text += key.name();
    int last = kHotKeyNamesColumn + static_cast<int>(out.text.size()) - 1;
    // The last place reaches to column 79, where an F10 would end.
    if (place == kHotKeyPlaces) last = std::max(79, last);
    out.names.push_back({first, last, key});
  }
  return out;
}

WordColumns word_columns(const BarWord& word) {
  // The word needs a character other than a blank. " löschen " at column 10 gives 11 to 17: seven
  // characters, though eight bytes.
  const std::string text = std::string(word.key_part) + std::string(word.rest);
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  const int blanks = static_cast<int>(first);
  const int length = screen_length(std::string_view(text).substr(first, last - first + 1));
  return {word.column + blanks, word.column + blanks + length - 1};
}
