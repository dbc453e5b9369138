#pragma once
// The one-line prompts of the structure operations on the bottom rows.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/state/prompt_words.h"
#include "ui/state/state.h"

// The text from column 1 of the row in the bar colours, blanks to column 80.
void draw_prompt_line(State& s, int row, std::string_view text);

// A number inside a prompt: one blank before and one after the digits.
std::string number_form(int n);

// A field of `marks` "_" in the cell colours, one column before its typing column.
void draw_field_marks(State& s, int typing_column, int marks);

// The words of a prompt on `row` where the mouse finds them; the words that
// are no choice in the bar colours, or in `plain` where a dialogue has its own.
void draw_prompt_words(State& s, std::span<const PromptWord> words, int row);
void draw_prompt_words(State& s, std::span<const PromptWord> words, int row, uint8_t plain);

// A row field of two digits at typing_column: the row typed, or nothing
// after Esc or an empty Return.
std::optional<int> read_row_field(State& s, int typing_column);
