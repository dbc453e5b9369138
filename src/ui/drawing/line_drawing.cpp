#include "ui/drawing/line_drawing.h"

#include <string>

#include "platform/cp437.h"
#include "ui/ops/prompt_line.h"
#include "ui/screen/key_reader.h"
#include "ui/screen/palette.h"
#include "ui/screen/sheet_view.h"

namespace {

struct Move {
  uint8_t scan;
  LineDirection direction;
  int rows;
  int cols;
};

constexpr std::array<Move, 4> kMoves = {{
    {scan::kRight, LineDirection::right, 0, 1},
    {scan::kLeft, LineDirection::left, 0, -1},
    {scan::kUp, LineDirection::up, -1, 0},
    {scan::kDown, LineDirection::down, 1, 0},
}};

// A place of the free cursor: on the screen, and in the sheet.
struct Spot {
  int row = 0;        // screen row
  int col = 0;        // screen column
  int sheet_row = 0;  // the sheet row shown on that screen row
  int column = 0;     // the cell column under the cursor
  int position = 1;   // inside that cell, 1 = its first character
};

struct Pen {
  Spot at;
  LineDirection current = LineDirection::none;
  LineDirection previous = LineDirection::none;
  bool on = false;
  bool eraser = false;  // only while the pen is on
  const LineSet* lines = &kSingleLine;
};

// The cell under a screen column: the last used column starting at or left
// of it. Right of the last used column the position counts on past its
// width; nothing is written there.
void place(const State& s, Spot& spot) {
  spot.column = 0;
  for (int c = 1; c <= kMaxUsedColumns && s.working.columns[c].width > 0; ++c) {
    if (s.working.columns[c].start > spot.col) break;
    spot.column = c;
  }
  spot.position = spot.column == 0 ? 1 : spot.col - s.working.columns[spot.column].start + 1;
}

// Puts the piece into the cell at the spot. Positions 2 and following of
// number and formula cells keep their digits; the screen shows what the cell
// then holds, so that the grid stays the image of the display texts.
void put_piece(State& s, const Spot& spot, uint8_t ch) {
  if (spot.column == 0) return;
  const Column& col = s.working.columns[spot.column];
  Cell& cell = s.working.at(spot.sheet_row, spot.column);
  auto i = static_cast<size_t>(spot.position - 1);
  if (spot.position > col.width || i >= cell.display.size()) return;
  if (cell.formula == kTextTag || spot.position == 1) cell.display[i] = static_cast<char>(ch);
  s.machine.video().put_char(spot.row, spot.col, static_cast<uint8_t>(cell.display[i]), cell_colours(s));
}

void draw_position(State& s, const Spot& at) {
  std::string line = "  Gesamtposition: " + std::to_string(at.col - 2);
  line.resize(33, ' ');
  line += "Position in Spalte " + std::to_string(at.column) + " : " + std::to_string(at.position);
  line.resize(80, ' ');
  s.machine.video().put(24, 1, line, bar_colours(s));
}

// The words tell what the next Return or Space does.
void draw_pen(State& s, const Pen& pen) {
  Video& v = s.machine.video();
  v.put(25, 28, pen.on ? "aus" : "ein", bar_colours(s));
  if (pen.on) {
    v.put(25, 34, "(Space) = radieren  ", bar_colours(s));
    v.put(25, 54, pen.eraser ? "aus" : "ein", bar_colours(s));
  } else {
    v.fill(25, 34, 23, ' ', bar_colours(s));
  }
}

void draw_marker(State& s) {
  draw_sheet_marker(s);
  s.machine.video().put_char(24, 7, ' ', highlight_colours(s));
}

// Arrow keys: the piece goes where the cursor was; against the border the
// cursor stays and the piece goes under it.
void move(State& s, Pen& pen, const Move& m) {
  // Taking the previous direction from the current one here, rather than at
  // the end of the last move, lets a switch (direction none) start a new line.
  pen.previous = pen.current;
  Spot left_behind = pen.at;
  int row = pen.at.row + m.rows;
  int col = pen.at.col + m.cols;
  if (row >= s.frozen() + 2 && row <= 23 && col >= kFirstCellScreenColumn && col <= kLastCellScreenColumn) {
    pen.at.row = row;
    pen.at.col = col;
    pen.at.sheet_row = s.window_top + row - 2;
    place(s, pen.at);
    pen.current = m.direction;
  }
  if (pen.on) put_piece(s, left_behind, pen.eraser ? ' ' : line_char(*pen.lines, pen.current, pen.previous));
  draw_position(s, pen.at);
}

}  // namespace

void line_drawing(State& s) {
  Video& v = s.machine.video();
  touch_idle(s);
  v.put(s.cursor_window_row + 1, s.cursor_col().start, s.cursor_cell().display, cell_colours(s));
  v.put(25, 1, cp437("Möchten Sie mit einer (e)infachen oder (d)oppelten Linie zeichnen  (Esc) = Ende"),
        bar_colours(s));
  draw_prompt_words(s, kLineDrawingWords, 25);
  s.answer = " ";
  s.mouse_context = MouseContext::line_drawing;
  Key choice;
  do {
    choice = read_key(s);
  } while (!choice.is_char('e') && !choice.is_char('E') && !choice.is_char('d') && !choice.is_char('D') &&
           choice != keys::kEsc);
  if (choice == keys::kEsc) {
    draw_marker(s);
    return;
  }
  s.current_flags().modified = true;

  Pen pen;
  pen.lines = choice.is_char('e') || choice.is_char('E') ? &kSingleLine : &kDoubleLine;
  pen.at.row = s.frozen() + 2;
  pen.at.col = kFirstCellScreenColumn;
  pen.at.sheet_row = s.window_top + s.frozen();
  place(s, pen.at);
  draw_position(s, pen.at);
  v.put(25, 1, "  (Return) = Zeichenstift  ein" + std::string(36, ' '), bar_colours(s));

  s.mouse_context = MouseContext::none;  // the drawing takes no clicks
  for (;;) {
    v.cursor.row = pen.at.row;
    v.cursor.col = pen.at.col;
    v.cursor.visible = true;
    Key key = read_key(s);
    if (key == keys::kEsc) break;
    if (key == keys::kEnter) {
      pen.current = LineDirection::none;
      pen.on = !pen.on;
      pen.eraser = false;
      draw_pen(s, pen);
    } else if (key.is_char(' ') && pen.on) {
      pen.current = LineDirection::none;
      pen.eraser = !pen.eraser;
      draw_pen(s, pen);
    } else {
      for (const Move& m : kMoves) {
        if (key.is_scan(m.scan)) move(s, pen, m);
      }
    }
  }
  v.cursor.visible = false;
  draw_marker(s);
}
