#pragma once
// Cursor movement and paging over the current sheet.
#include "platform/key.h"
#include "ui/state/state.h"

// Home, Up, Left, Right, End, Down, Ctrl+End, Ctrl+Home move the cursor; other
// keys do nothing. The status update that shows the move is the caller's.
void apply_cursor_key(State& s, Key key);
void line_up(State& s);
void line_down(State& s);
void page_up(State& s);
void page_down(State& s);
// Ctrl+PgUp and Ctrl+PgDn: the first rows below the frozen ones, or row 99.
void sheet_top(State& s);
void sheet_bottom(State& s);
