#pragma once
// The worksheet on screen: grid, frozen rows, scroll-bar thumb, ruler, the
// cell cursor and the status line.
#include <array>
#include <string>

#include "ui/state/state.h"

void draw_sheet(State& s);
void draw_frozen_rows(State& s);
void draw_scroll_thumb(State& s);
// Row 1 from column 3 for these widths (the working widths, or the width
// editor's copy).
void draw_ruler(State& s, const std::array<Column, kLastColumn + 1>& columns);
void draw_ruler(State& s);
// Moves the highlight from the previous position to the cursor and rewrites
// the status line, as the status mode allows.
void status_update(State& s);
// "[∙A∙]" or "[∙B∙]": the current sheet as the screen names it.
const std::string& sheet_marker(const State& s);
// The sheet marker at row 24, column 2, in the colours of the status line.
void draw_sheet_marker(State& s);

// A row or column number as two characters, right-aligned.
std::string two_digits(int n);
