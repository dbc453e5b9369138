#pragma once
// Click maps: which place of the screen gives which key in which mouse
// context. A map is a list of areas; the mouse poll takes the first area
// under the pointer.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/key.h"
#include "platform/video.h"
#include "ui/state/prompt_words.h"
#include "ui/state/state.h"

struct ClickArea {
  int row;
  int first;  // columns first to last
  int last;
  Key key;
  // When set, the area counts only while the screen shows this character at
  // mark_column of the same row: the word it answers is on the screen.
  int mark_column = 0;
  uint8_t mark = 0;
};

// The key of the first area at (row, column) whose mark the screen shows.
std::optional<Key> key_at(std::span<const ClickArea> areas, const Video& v, int row, int column);

// The bar map (rows 24 and 25) of the current mouse context; nothing for a
// context that has none. The menu bars include the hot-key names from column
// 68 and the sheet marker.
std::optional<std::vector<ClickArea>> bar_map(const State& s);

// The areas of a prompt's words, where the dialogue draws them.
std::vector<ClickArea> click_areas(std::span<const PromptWord> words);
// Whether the screen shows the word where its list puts it.
bool shows(const Video& v, const PromptWord& word);
// Row 25 of file deletion: the "(Esc)" of the name prompt and the answers to
// the closing question.
std::vector<ClickArea> delete_answer_map();

// The hint line of a formula field (row 24), from the words it draws: a
// block counts while its mark stands on the screen and then decides the key
// alone, none when the click is on none of its areas.
struct HintBlock {
  int mark_column = 0;
  uint8_t mark = 0;
  std::vector<ClickArea> areas;
};
std::vector<HintBlock> formula_hint_blocks();

bool in_context(const State& s, MouseContext context);
