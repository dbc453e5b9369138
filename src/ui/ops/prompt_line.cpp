/*
 * Draws the prompts and field marks of the bottom rows and reads two-digit row numbers. Text
 * lengths are used as screen columns, so text must already be in cp437, one byte per character,
 * when it reaches draw_prompt_line.
 */
#include "ui/ops/prompt_line.h"

#include "platform/cp437.h"
#include "ui/editor/edit_line.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

void draw_prompt_line(State& s, int row, std::string_view text) {
  Video& v = s.machine.video();
  v.put(row, 1, text, bar_colours(s));
  int end = 1 + static_cast<int>(text.size());
  // Text of 27 characters leaves end at 28 and 53 blanks to fill; text that fills the row leaves
  // none.
  if (end <= Video::kCols) v.fill(row, end, Video::kCols - end + 1, ' ', bar_colours(s));
}

std::string number_form(int n) { return " " + std::to_string(n) + " "; }

void draw_field_marks(State& s, int typing_column, int marks) {
  s.machine.video().fill(25, typing_column - 1, marks, '_', cell_colours(s));
}

void draw_prompt_words(State& s, std::span<const PromptWord> words, int row) {
  draw_prompt_words(s, words, row, bar_colours(s));
}

void draw_prompt_words(State& s, std::span<const PromptWord> words, int row, uint8_t plain) {
  Video& v = s.machine.video();
  for (const PromptWord& w : words) {
    if (w.row != row) continue;
    const std::string text = cp437(w.text);
    v.put(w.row, w.column, text, w.choice ? highlight_colours(s) : plain);
    // Drawn over the word's first letter to show its key, so a choice must not have an empty text.
    if (w.choice) v.put_char(w.row, w.column, static_cast<uint8_t>(text[0]), key_colours(s));
  }
}

std::optional<int> read_row_field(State& s, int typing_column) {
  edit_line(s, {.column = typing_column, .width = 2, .kind = FieldKind::digits, .mouse = MouseContext::row_range});
  if (s.input_text.empty()) return std::nullopt;
  int row = 0;
  for (char c : s.input_text)
    if (c >= '0' && c <= '9' && row < 1000) row = row * 10 + (c - '0');
  // A typed 0 comes back as 0, not as nothing, so callers must check the range themselves.
  return row;
}
